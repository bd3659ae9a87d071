#pragma once

namespace vordel::runtime {

// Records the display as found and adopts its mode and text geometry into
// the screen state without changing the display. False when no display
// could be detected.
bool adopt_display();

// Puts the display back into the mode found at start; when the program
// ends in that very mode the screen keeps its content.
void restore_display();

} // namespace vordel::runtime
