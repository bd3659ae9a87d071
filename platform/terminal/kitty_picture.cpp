#include "platform/terminal/kitty_picture.h"

#include "platform/render.h"
#include "platform/terminal/chafa_picture.h"

#include <string_view>

namespace vordel::platform {

namespace {

// Kitty keeps its images apart from the text: they go only when deleted.
// Quiet, so that no answer comes back as key presses.
constexpr std::string_view delete_images = "\x1b_Ga=d,d=A,q=2\x1b\\";

class KittyWriter final : public PictureWriter {
public:
    explicit KittyWriter(const WriterSetup& setup)
        : chafa_ { TerminalPicture::kitty, setup.symbols, setup.environment }
    {
    }

    PictureRows draw(const Display& display, TerminalSize size) override
    {
        const CellArea area = picture_area(size, TerminalPicture::kitty);
        std::vector<std::string> image
            = chafa_.draw(render_rgb(display), area.columns, area.rows, cell_pixels(size), {});
        // A new image goes over the old one, which would stay otherwise.
        image.front().insert(0, delete_images);
        return { area, std::move(image) };
    }

    std::string_view removal() const override { return delete_images; }

private:
    ChafaPicture chafa_;
};

} // namespace

std::unique_ptr<PictureWriter> make_kitty_writer(const WriterSetup& setup)
{
    return std::make_unique<KittyWriter>(setup);
}

} // namespace vordel::platform
