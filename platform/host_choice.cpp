#include "platform/host_choice.h"

#include "platform/headless_host.h"

namespace vordel::platform {

std::unique_ptr<Host> choose_host() {
    return std::make_unique<HeadlessHost>();
}

} // namespace vordel::platform
