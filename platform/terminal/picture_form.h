#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vordel::platform {

// The form of picture the user asks the terminal for. The user's choice
// wins over what the terminal is found to have; automatic leaves it to that.
enum class PictureForm : std::uint8_t {
    automatic = 0,
    kitty = 1, // the kitty graphics protocol
    sixel = 2,
    iterm = 3, // iTerm2's inline images
    symbols = 4, // Unicode block symbols
    braille = 5, // Unicode braille patterns, 2 x 4 dots a cell
};

struct PictureFormName {
    std::string_view name;
    PictureForm form { PictureForm::automatic };
};

// As the user spells them, on the command line and in VORDEL_PICTURE; the
// help, the option's check and what is said of an unknown name take them
// from here. The host draws each in the form of its row in picture_forms.h.
inline constexpr std::array picture_form_names {
    PictureFormName { "kitty", PictureForm::kitty },
    PictureFormName { "sixel", PictureForm::sixel },
    PictureFormName { "iterm", PictureForm::iterm },
    PictureFormName { "symbols", PictureForm::symbols },
    PictureFormName { "braille", PictureForm::braille },
    PictureFormName { "auto", PictureForm::automatic },
};

constexpr std::optional<PictureForm> picture_form_named(std::string_view name)
{
    for (const PictureFormName& named : picture_form_names) {
        if (named.name == name) {
            return named.form;
        }
    }
    return std::nullopt;
}

} // namespace vordel::platform
