#include "platform/window/window_host.h"
#include "platform/window/window_module.h"

// The window module's one entry: the executable finds it by name.
extern "C" vordel::platform::Host* vordel_create_window_host(vordel::platform::WindowRequest& request)
{
    return vordel::platform::WindowHost::create(request).release();
}
