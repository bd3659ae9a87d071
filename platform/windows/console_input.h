#pragma once

namespace vordel::platform::console_input {

// The console's input as the program reads it: key events, Ctrl+C among
// them rather than a signal. The modes found are kept, and put back by
// give_back with the keys left unread discarded, so that none of them
// reaches the next reader, such as the shell. Nothing happens when
// standard input is not a console.
void take();
void give_back();

} // namespace vordel::platform::console_input
