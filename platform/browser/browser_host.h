#pragma once

#include "platform/browser/browser_display.h"
#include "platform/browser/browser_keyboard.h"
#include "platform/browser/browser_process.h"
#include "platform/browser/browser_settings.h"
#include "platform/browser/browser_snapshot.h"
#include "platform/browser/browser_streams.h"
#include "platform/host.h"

namespace vordel::platform {

// A web page: the screen in its canvas, keys from its keyboard events,
// both streams the console, snapshots as the canvas downloaded. It finds a colour display, or a monochrome
// text one when the page's address asks for it.
class BrowserHost final : public Host {
public:
    explicit BrowserHost(DisplayInfo found = DisplayInfo {}) : display_ { found } { }

    HostRoles roles() override { return { display_, keyboard_, streams_, settings_, process_, snapshot_ }; }

private:
    BrowserDisplay display_;
    BrowserKeyboard keyboard_;
    BrowserStreams streams_;
    BrowserSettings settings_;
    BrowserProcess process_;
    BrowserSnapshot snapshot_;
};

} // namespace vordel::platform
