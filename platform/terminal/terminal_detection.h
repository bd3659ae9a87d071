#pragma once

#include "platform/terminal/picture_form.h"
#include "platform/terminal/terminal_description.h"
#include "platform/terminal/terminal_layout.h"
#include "platform/terminal/terminal_query.h"

#include <optional>
#include <string>
#include <string_view>

namespace vordel::platform {

// What the terminal host found of its terminal, for the user to read.
struct TerminalFindings {
    TerminalSize size {};
    TerminalDescription description {};
    std::optional<TerminalAnswers> answers; // none: not asked
    std::string_view why_not_asked; // when not asked
    PictureForm form { PictureForm::automatic };
};

// The report --detect prints: what the terminal answered, what its terminfo
// description and the environment promise, the picture form chosen and
// why. Values from the environment are shown as the PC shows text, so
// that they cannot drive the terminal the report is read on.
std::string detection_report(const TerminalFindings& found, const char* const* environment);

} // namespace vordel::platform
