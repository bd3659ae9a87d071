#include "platform/terminal/chafa_picture.h"

#include <algorithm>
#include <chafa.h>
#include <memory>

namespace vordel::platform {

namespace {

static_assert(sizeof(Rgb) == 3, "an RgbImage is handed to chafa as packed RGB bytes");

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

// The image is about the screen's own size whatever the terminal's: chafa's
// threads would cost more than they save on it (three times the CPU).
constexpr gint drawing_threads = 1;

} // namespace

ChafaTermInfo* detect_chafa_terminal(const char* const* environment)
{
    // Chafa takes the block as writable but only reads it; an absent one is empty.
    static const char* const no_environment[] = { nullptr };
    const auto entries = const_cast<gchar**>(environment != nullptr ? environment : no_environment);
    return chafa_term_db_detect(chafa_term_db_get_default(), entries);
}

ChafaPicture::ChafaPicture(const char* const* environment)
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
    const Owned<ChafaCanvasConfig, chafa_canvas_config_unref> config { chafa_canvas_config_new() };
    chafa_canvas_config_set_geometry(config.get(), columns, rows);
    chafa_canvas_config_set_cell_geometry(config.get(), cell.width, cell.height);
    chafa_canvas_config_set_pixel_mode(config.get(), CHAFA_PIXEL_MODE_ITERM2);
    chafa_canvas_config_set_canvas_mode(config.get(), CHAFA_CANVAS_MODE_TRUECOLOR);
    if (canvas_ != nullptr) {
        chafa_canvas_unref(canvas_);
    }
    chafa_set_n_threads(drawing_threads);
    canvas_ = chafa_canvas_new(config.get());
    columns_ = columns;
    rows_ = rows;
    cell_ = cell;
}

std::string ChafaPicture::draw(const RgbImage& image, int columns, int rows)
{
    const CellPixels image_cell = image_cell_of(image, columns, rows);
    shape(columns, rows, image_cell);
    const RgbImage drawn = repeated_to(image, columns * image_cell.width, rows * image_cell.height);
    chafa_canvas_draw_all_pixels(canvas_, CHAFA_PIXEL_RGB8,
        reinterpret_cast<const guint8*>(drawn.pixels.data()), drawn.width_px, drawn.height_px,
        drawn.width_px * 3);
    const Owned<GString, free_text> printed { chafa_canvas_print(canvas_, term_info_) };
    return std::string { printed->str, printed->len };
}

} // namespace vordel::platform
