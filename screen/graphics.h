#pragma once

#include "screen/arguments.h"
#include "screen/screen_state.h"

#include <cstdint>
#include <initializer_list>

namespace vordel::screen {

// Run first by every screen service; only the first call does anything
// but give the screen's state.
ScreenState& take_over_screen();

// Arguments in order: mode, colour switch, active page, visual page. An
// empty list is a call without an argument list, which is refused.
void set_screen_mode(std::initializer_list<Argument> arguments);

// kind: absent, 0, 1 or 2.
void clear_screen(Argument kind);

enum class WorldOrdinates : std::uint8_t { grow_upward = 0, grow_downward = 1 };

void set_world_window(WorldPoint corner1, WorldPoint corner2, WorldOrdinates ordinates);
// The form without corners: coordinates are pixels again.
void set_world_window();

struct IntegerPoint {
    std::int16_t x { 0 };
    std::int16_t y { 0 };
};

enum class PointForm : std::uint8_t { absolute = 0, relative = 1 };

// The colour of a plotted point: a colour number, the mode's default
// foreground (when none is given) or its background.
class PlotColour {
public:
    constexpr PlotColour(std::int16_t number) : kind_ { Kind::number }, number_ { number } { }
    static constexpr PlotColour foreground() { return PlotColour { Kind::foreground }; }
    static constexpr PlotColour background() { return PlotColour { Kind::background }; }

    std::uint8_t drawing_colour(const ModeParameters& params) const;

private:
    enum class Kind : std::uint8_t { number, foreground, background };
    constexpr explicit PlotColour(Kind kind) : kind_ { kind } { }

    Kind kind_ { Kind::foreground };
    std::int16_t number_ { 0 };
};

void plot_point(
    WorldPoint point, PlotColour colour = PlotColour::foreground(), PointForm form = PointForm::absolute);
void plot_point(
    IntegerPoint point, PlotColour colour = PlotColour::foreground(), PointForm form = PointForm::absolute);

// The pixel of a world point under the world window in force.
PixelPoint world_to_pixel(WorldPoint point);

} // namespace vordel::screen
