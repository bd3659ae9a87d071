/*
 * Lends out references to the host's own members, valid while the host lives.
 */
#include "platform/headless/headless_host.h"

namespace vordel::platform {

HostRoles HeadlessHost::roles()
{
    return { display_, keyboard_, streams_, settings_, process_, snapshot_ };
}

} // namespace vordel::platform
