#include "platform/terminal/terminal_picture.h"

#include <array>
#include <chafa.h>
#include <memory>
#include <string_view>

namespace vordel::platform {

namespace {

struct PictureSequence {
    ChafaTermSeq sequence { CHAFA_TERM_SEQ_MAX };
    TerminalPicture picture { TerminalPicture::none };
    bool needs_cell_pixels { false };
};

// A terminal that has the sequence that starts such a picture can show it.
constexpr std::array pictures_by_preference {
    PictureSequence { CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1, TerminalPicture::kitty },
    PictureSequence { CHAFA_TERM_SEQ_BEGIN_SIXELS, TerminalPicture::sixel, true },
    PictureSequence { CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT, TerminalPicture::symbols_truecolor },
    PictureSequence { CHAFA_TERM_SEQ_SET_COLOR_FGBG_256, TerminalPicture::symbols_256 },
    PictureSequence { CHAFA_TERM_SEQ_SET_COLOR_FGBG_16, TerminalPicture::symbols_16 },
};

std::string_view environment_value(const char* const* environment, std::string_view name)
{
    for (; environment != nullptr && *environment != nullptr; ++environment) {
        const std::string_view entry { *environment };
        if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=') {
            return entry.substr(name.size() + 1);
        }
    }
    return {};
}

} // namespace

TerminalPicture terminal_picture(const char* const* environment, bool cell_pixels_known)
{
    // Chafa's database gives any terminal it does not know, this one too,
    // the colours of a common emulator; "dumb" promises none of them.
    if (environment_value(environment, "TERM") == "dumb") {
        return TerminalPicture::none;
    }
    // Chafa reads the environment without changing it; an absent one is empty.
    static const char* const no_environment[] = { nullptr };
    const auto entries = const_cast<gchar**>(environment != nullptr ? environment : no_environment);
    const std::unique_ptr<ChafaTermInfo, void (*)(ChafaTermInfo*)> detected {
        chafa_term_db_detect(chafa_term_db_get_default(), entries),
        chafa_term_info_unref,
    };
    for (const PictureSequence& candidate : pictures_by_preference) {
        if (chafa_term_info_have_seq(detected.get(), candidate.sequence)
            && (cell_pixels_known || !candidate.needs_cell_pixels)) {
            return candidate.picture;
        }
    }
    return TerminalPicture::none;
}

} // namespace vordel::platform
