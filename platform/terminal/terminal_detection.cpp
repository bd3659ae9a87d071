/*
 * Builds the text report of what was found of the terminal, one topic after another, and ends with
 * the picture those findings lead to. The small functions at the top turn one finding each into
 * text that already ends in a newline, so detection_report can simply join them. The choice itself
 * is not handed in: it is worked out here again from the findings and the environment, which must
 * therefore be the ones the answers were gathered under. Two tables give the words for the
 * picture's colours and for its symbols.
 */
#include "platform/terminal/terminal_detection.h"

#include "platform/code_page_437.h"
#include "platform/terminal/environment_value.h"
#include "platform/terminal/multiplexer.h"
#include "platform/terminal/picture_forms.h"
#include "platform/terminal/terminal_picture.h"

#include <algorithm>
#include <array>

namespace vordel::platform {

namespace {

// The entries that decide the picture, as the report lists them.
constexpr std::array<std::string_view, 10> deciding_entries { "TERM", "COLORTERM", "NO_COLOR", "TERM_PROGRAM",
    "TERM_PROGRAM_VERSION", "TMUX", "STY", "LC_ALL", "LC_CTYPE", "LANG" };

// Ties a picture to the words that end the report's picture line, after ", in ".
struct PictureColours {
    TerminalPicture picture { TerminalPicture::none };
    std::string_view colours;
};

// A new TerminalPicture value needs a row here: the report reads the row it finds without testing
// for the end of the table.
constexpr std::array picture_colours {
    PictureColours { TerminalPicture::kitty, "the screen's own colours" },
    PictureColours { TerminalPicture::sixel, "the screen's own colours" },
    PictureColours { TerminalPicture::iterm, "the screen's own colours" },
    PictureColours { TerminalPicture::symbols_truecolor, "24-bit colour" },
    PictureColours { TerminalPicture::symbols_256, "256 colours" },
    PictureColours { TerminalPicture::symbols_16, "16 colours" },
    PictureColours { TerminalPicture::symbols_8, "8 colours" },
    PictureColours { TerminalPicture::symbols_plain, "the terminal's own foreground and background" },
    PictureColours { TerminalPicture::none, "no control sequences at all" },
};

struct SymbolsName {
    PictureSymbols symbols { PictureSymbols::blocks };
    std::string_view name;
};

// The same holds here: each kind of symbol that picture_symbols can return must have its row.
constexpr std::array symbols_names {
    SymbolsName { PictureSymbols::blocks, "block symbols" },
    SymbolsName { PictureSymbols::braille, "braille patterns" },
    SymbolsName { PictureSymbols::ascii, "ASCII (the locale's character set is not UTF-8)" },
};

// Returns a std::string, not a literal, so that the callers can join it to literals with +.
std::string yes_no(bool yes)
{
    return yes ? "yes" : "no";
}

// A size of 80 x 24 with either pixel count at 0 gives "size: 80 x 24 cells, pixels not told".
std::string size_line(TerminalSize size)
{
    std::string line = "size: " + std::to_string(size.columns) + " x " + std::to_string(size.rows) + " cells";
    if (size.width_px > 0 && size.height_px > 0) {
        line += ", " + std::to_string(size.width_px) + " x " + std::to_string(size.height_px) + " pixels";
    } else {
        line += ", pixels not told";
    }
    return line + '\n';
}

std::string environment_line(const char* const* environment)
{
    std::string line = "environment:";
    for (const std::string_view name : deciding_entries) {
        const std::string_view value = environment_value(environment, name);
        // An entry with an empty value is left out, so a report without it does not tell unset
        // from empty.
        if (!value.empty()) {
            line += ' ' + std::string { name } + '=' + teletype_shown(value);
        }
    }
    return line + (locale_is_utf8(environment) ? " (UTF-8)\n" : " (not UTF-8)\n");
}

std::string terminfo_line(TerminalDescription description)
{
    // Without a description the colours stand at 0, which would read as a terminal that sets none;
    // hence the separate line.
    if (!description.described) {
        return "terminfo: no description of TERM\n";
    }
    return "terminfo: " + std::to_string(description.colours) + " colours, "
        + (description.addresses_cursor ? "places the cursor" : "cannot place the cursor") + '\n';
}

// Gives one line when the terminal was not asked and two when it was. The reason in why_not_asked
// is read only when there are no answers.
std::string answers_line(const TerminalFindings& found)
{
    if (!found.answers) {
        return "answered: not asked, " + std::string { found.why_not_asked } + '\n';
    }
    const TerminalAnswers& answers = *found.answers;
    std::string line = "answered: sixels " + yes_no(answers.sixels) + ", kitty graphics "
        + yes_no(answers.kitty) + ", cell ";
    line += answers.cell.width > 0
        ? std::to_string(answers.cell.width) + " x " + std::to_string(answers.cell.height) + " pixels"
        : std::string { "size not told" };
    line += "\nsixel images: up to " + std::to_string(answers.sixel_limit.width_px) + " x "
        + std::to_string(answers.sixel_limit.height_px) + " pixels";
    return line + '\n';
}

} // namespace

std::string detection_report(const TerminalFindings& found, const char* const* environment)
{
    std::string report
        = size_line(found.size) + environment_line(environment) + terminfo_line(found.description);
    report
        += std::string { "multiplexer: " } + (inside_multiplexer(environment) ? "inside one" : "none") + '\n';
    report += answers_line(found);
    // The size line above shows what the system reported; the choice below also counts pixels
    // worked out from the answered cell, so a picture made of pixels can be chosen although that
    // line says "pixels not told".
    const TerminalSize size
        = found.answers ? with_answered_pixels(found.size, found.answers->cell) : found.size;
    const AnsweredGraphics graphics = found.answers
        ? AnsweredGraphics { .kitty = found.answers->kitty, .sixels = found.answers->sixels }
        : AnsweredGraphics {};
    // These are the inputs the host chooses by after asking; if one differs, the report names
    // another picture than the host would draw.
    const PictureChoice choice = choose_terminal_picture(
        environment, size.width_px > 0 && size.height_px > 0, found.form, found.description, graphics);
    const PictureSymbols symbols = picture_symbols(found.form, environment);
    const DrawnForm form = drawn_form(choice.picture, symbols);
    report += "picture: " + std::string { picture_form_row(form).name };
    // Only this form goes by several kinds of symbol, so only here is the kind added to the form's
    // name.
    if (form == DrawnForm::symbols) {
        report
            += ", " + std::string { std::ranges::find(symbols_names, symbols, &SymbolsName::symbols)->name };
    }
    report += ", in "
        + std::string { std::ranges::find(picture_colours, choice.picture, &PictureColours::picture)
                            ->colours }
        + '\n';
    report += "because: " + std::string { choice.why } + '\n';
    return report;
}

} // namespace vordel::platform
