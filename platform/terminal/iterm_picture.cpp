/*
 * Renders video memory to RGB and has chafa print it as one iTerm2 inline image over the picture
 * area.
 */
#include "platform/terminal/iterm_picture.h"

#include "platform/render.h"
#include "platform/terminal/chafa_picture.h"

namespace vordel::platform {

namespace {

class ItermWriter final : public PictureWriter {
public:
    // The environment is read once, here; later frames reuse the terminal info chafa_ keeps.
    explicit ItermWriter(const WriterSetup& setup) : chafa_ { setup.environment } { }

    PictureRows draw(const VideoMemory& display, TerminalSize size) override
    {
        const CellArea area = picture_area(size, TerminalPicture::iterm);
        return { area, { chafa_.draw(render_rgb(display), area.columns, area.rows) } };
    }

private:
    ChafaPicture chafa_;
};

} // namespace

std::unique_ptr<PictureWriter> make_iterm_writer(const WriterSetup& setup)
{
    return std::make_unique<ItermWriter>(setup);
}

} // namespace vordel::platform
