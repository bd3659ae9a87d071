#include "platform/terminal/symbols_picture.h"

#include "platform/terminal/chafa_picture.h"
#include "platform/terminal/lifted_text.h"

namespace vordel::platform {

namespace {

class SymbolsWriter final : public PictureWriter {
public:
    explicit SymbolsWriter(const WriterSetup& setup)
        : picture_ { setup.picture },
          symbols_ { setup.symbols },
          chafa_ { setup.picture, setup.symbols, setup.environment }
    {
    }

    PictureRows draw(const VideoMemory& display, TerminalSize size) override
    {
        const CellArea area = picture_area(size, picture_);
        const LiftedText lifted = lift_text(display, area.columns, area.rows,
            symbols_ == PictureSymbols::ascii ? ShownCharacters::ascii : ShownCharacters::all);
        return { area,
            chafa_.draw(lifted.picture, area.columns, area.rows, cell_pixels(size), lifted.letters) };
    }

private:
    TerminalPicture picture_ { TerminalPicture::symbols_truecolor };
    PictureSymbols symbols_ { PictureSymbols::blocks };
    ChafaPicture chafa_;
};

} // namespace

std::unique_ptr<PictureWriter> make_symbols_writer(const WriterSetup& setup)
{
    return std::make_unique<SymbolsWriter>(setup);
}

} // namespace vordel::platform
