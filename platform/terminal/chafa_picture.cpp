#include "platform/terminal/chafa_picture.h"

#include "platform/terminal/picture_forms.h"

#include <algorithm>
#include <array>
#include <chafa.h>
#include <memory>
#include <string_view>
#include <utility>

namespace vordel::platform {

namespace {

static_assert(sizeof(Rgb) == 3, "an RgbImage is handed to chafa as packed RGB bytes");

// How a cell's colours are found from the pixels under it. Blended, the
// mean of a cell's lit and dark pixels falls between the few colours of a
// 16- or 8-colour terminal, and the nearest of those is another hue (grey
// goes to yellow): there each colour is one the screen has, the median of
// the image's own, which is enlarged to chafa's working size by repeating
// pixels so that nothing is blended before.
enum class CellColours : std::uint8_t { blended = 0, screens_own = 1 };

struct PictureModes {
    TerminalPicture picture { TerminalPicture::none };
    ChafaPixelMode pixel_mode { CHAFA_PIXEL_MODE_SYMBOLS };
    ChafaCanvasMode canvas_mode { CHAFA_CANVAS_MODE_TRUECOLOR };
    CellColours cell_colours { CellColours::blended };
};

// The 256-colour picture keeps off the 16 standard colours: terminals give
// those the colours of their own theme.
constexpr std::array picture_modes {
    PictureModes { TerminalPicture::iterm, CHAFA_PIXEL_MODE_ITERM2, CHAFA_CANVAS_MODE_TRUECOLOR },
    PictureModes {
        TerminalPicture::symbols_truecolor, CHAFA_PIXEL_MODE_SYMBOLS, CHAFA_CANVAS_MODE_TRUECOLOR },
    PictureModes { TerminalPicture::symbols_256, CHAFA_PIXEL_MODE_SYMBOLS, CHAFA_CANVAS_MODE_INDEXED_240 },
    PictureModes { TerminalPicture::symbols_16, CHAFA_PIXEL_MODE_SYMBOLS, CHAFA_CANVAS_MODE_INDEXED_16,
        CellColours::screens_own },
    PictureModes { TerminalPicture::symbols_8, CHAFA_PIXEL_MODE_SYMBOLS, CHAFA_CANVAS_MODE_INDEXED_8,
        CellColours::screens_own },
    // The terminal's own foreground and background, swapped by reverse
    // video where a cell is more lit than dark.
    PictureModes { TerminalPicture::symbols_plain, CHAFA_PIXEL_MODE_SYMBOLS, CHAFA_CANVAS_MODE_FGBG_BGFG },
};

// The size of the image chafa works on for a cell of symbols.
constexpr int work_pixels_per_cell = 8;

// Chafa's threads cost more than they save on a small canvas: up to this
// many cells it draws on one (a third less CPU at 120 x 40), beyond on as
// many as it likes.
constexpr int most_cells_on_one_thread = 120 * 40;
constexpr gint chafa_chooses_threads = -1;

const PictureModes& modes_of(TerminalPicture picture)
{
    for (const PictureModes& modes : picture_modes) {
        if (modes.picture == picture) {
            return modes;
        }
    }
    return picture_modes.back();
}

struct SymbolTags {
    PictureSymbols symbols { PictureSymbols::blocks };
    ChafaSymbolTags tags { CHAFA_SYMBOL_TAG_SPACE };
};

// Block elements and the space are in every terminal font and tile a cell
// into halves, quarters and eighths: the sharpest rendering of pixels.
// ASCII is what any character set shows. (Braille is drawn by the
// project's own writer, which keeps more of the picture.)
constexpr std::array symbol_tags {
    SymbolTags { PictureSymbols::blocks,
        static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE) },
    SymbolTags { PictureSymbols::ascii,
        static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_ASCII | CHAFA_SYMBOL_TAG_SPACE) },
};

ChafaSymbolTags tags_of(PictureSymbols symbols)
{
    const auto* const found = std::ranges::find(symbol_tags, symbols, &SymbolTags::symbols);
    return (found != symbol_tags.end() ? found : symbol_tags.begin())->tags;
}

template <auto release>
struct Release {
    template <class Object>
    void operator()(Object* object) const
    {
        release(object);
    }
};
template <class Object, auto release>
using Owned = std::unique_ptr<Object, Release<release>>;

void free_text(GString* text)
{
    g_string_free(text, TRUE);
}

guint32 packed(Rgb colour)
{
    return (guint32 { colour.red } << 16U) | (guint32 { colour.green } << 8U) | guint32 { colour.blue };
}

int brightness(Rgb colour)
{
    return colour.red + colour.green + colour.blue;
}

// Without colours a letter is the terminal's foreground on its background,
// or the two swapped when it is darker than what is behind it: chafa's
// own values for the two, the one it does not set being -1.
std::pair<gint, gint> plain_colours(const LetteredCell& letter)
{
    return brightness(letter.foreground) >= brightness(letter.background) ? std::pair { 0, -1 }
                                                                          : std::pair { -1, 0 };
}

// iTerm2 fits an image to the cells it is placed on: it gets one
// of about the screen's own size, the least that carries all of its pixels.
CellPixels image_cell_of(const RgbImage& image, int columns, int rows)
{
    return CellPixels { std::max(1, (image.width_px + columns / 2) / columns),
        std::max(1, (image.height_px + rows / 2) / rows) };
}

// Pixels made larger by repeating them keep their sharp edges and the
// screen's few colours, which a smoothing scale would blur into many.
RgbImage repeated_to(const RgbImage& image, int width, int height)
{
    RgbImage scaled { static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), {} };
    scaled.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            scaled.pixels.push_back(image.at(x * image.width_px / width, y * image.height_px / height));
        }
    }
    return scaled;
}

void draw_pixels(ChafaCanvas* canvas, const RgbImage& image)
{
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8,
        reinterpret_cast<const guint8*>(image.pixels.data()), image.width_px, image.height_px,
        image.width_px * 3);
}

} // namespace

ChafaTermInfo* detect_chafa_terminal(const char* const* environment)
{
    // Chafa takes the block as writable but only reads it; an absent one is empty.
    static const char* const no_environment[] = { nullptr };
    const auto entries = const_cast<gchar**>(environment != nullptr ? environment : no_environment);
    return chafa_term_db_detect(chafa_term_db_get_default(), entries);
}

ChafaPicture::ChafaPicture(TerminalPicture picture, PictureSymbols symbols, const char* const* environment)
    : picture_ { picture }, symbols_ { symbols }
{
    // The sequences the terminal was found to have, completed with the
    // common ones chafa may use beside them.
    term_info_ = detect_chafa_terminal(environment);
    const Owned<ChafaTermInfo, chafa_term_info_unref> fallback { chafa_term_db_get_fallback_info(
        chafa_term_db_get_default()) };
    chafa_term_info_supplement(term_info_, fallback.get());
}

ChafaPicture::~ChafaPicture()
{
    if (canvas_ != nullptr) {
        chafa_canvas_unref(canvas_);
    }
    chafa_term_info_unref(term_info_);
}

void ChafaPicture::shape(int columns, int rows, CellPixels cell)
{
    if (canvas_ != nullptr && columns == columns_ && rows == rows_ && cell.width == cell_.width
        && cell.height == cell_.height) {
        return;
    }
    const PictureModes& modes = modes_of(picture_);
    const Owned<ChafaCanvasConfig, chafa_canvas_config_unref> config { chafa_canvas_config_new() };
    chafa_canvas_config_set_geometry(config.get(), columns, rows);
    chafa_canvas_config_set_cell_geometry(config.get(), cell.width, cell.height);
    chafa_canvas_config_set_pixel_mode(config.get(), modes.pixel_mode);
    chafa_canvas_config_set_canvas_mode(config.get(), modes.canvas_mode);
    if (modes.cell_colours == CellColours::screens_own) {
        chafa_canvas_config_set_color_extractor(config.get(), CHAFA_COLOR_EXTRACTOR_MEDIAN);
    }
    const Owned<ChafaSymbolMap, chafa_symbol_map_unref> symbols { chafa_symbol_map_new() };
    chafa_symbol_map_add_by_tags(symbols.get(), tags_of(symbols_));
    chafa_canvas_config_set_symbol_map(config.get(), symbols.get());
    if (canvas_ != nullptr) {
        chafa_canvas_unref(canvas_);
    }
    chafa_set_n_threads(columns * rows <= most_cells_on_one_thread ? 1 : chafa_chooses_threads);
    canvas_ = chafa_canvas_new(config.get());
    columns_ = columns;
    rows_ = rows;
    cell_ = cell;
}

std::vector<std::string> ChafaPicture::draw(
    const RgbImage& image, int columns, int rows, CellPixels cell, std::span<const LetteredCell> letters)
{
    if (draws_pixels(picture_)) {
        const CellPixels image_cell = image_cell_of(image, columns, rows);
        shape(columns, rows, image_cell);
        draw_pixels(canvas_, repeated_to(image, columns * image_cell.width, rows * image_cell.height));
    } else {
        shape(columns, rows, cell);
        if (modes_of(picture_).cell_colours == CellColours::screens_own) {
            draw_pixels(
                canvas_, repeated_to(image, columns * work_pixels_per_cell, rows * work_pixels_per_cell));
        } else {
            draw_pixels(canvas_, image);
        }
        for (const LetteredCell& letter : letters) {
            chafa_canvas_set_char_at(canvas_, letter.x, letter.y, static_cast<gunichar>(letter.character));
            if (picture_ == TerminalPicture::symbols_plain) {
                const auto [foreground, background] = plain_colours(letter);
                chafa_canvas_set_raw_colors_at(canvas_, letter.x, letter.y, foreground, background);
            } else {
                chafa_canvas_set_colors_at(canvas_, letter.x, letter.y,
                    static_cast<gint>(packed(letter.foreground)),
                    static_cast<gint>(packed(letter.background)));
            }
        }
    }
    const Owned<GString, free_text> printed { chafa_canvas_print(canvas_, term_info_) };
    const std::string_view text { printed->str, printed->len };
    if (draws_pixels(picture_)) {
        return { std::string { text } };
    }
    std::vector<std::string> rows_drawn;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        rows_drawn.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return rows_drawn;
}

} // namespace vordel::platform
