// Standard output and error carry the program's bytes as they are, as on
// Linux: the C run time's text mode would add a CR before every LF of the
// help, the messages and the reports. Set before main, as --help is
// written before anything else runs; linked into the executable itself, so
// that no library drops it.
#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace {

const bool standard_streams_binary = [] {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return true;
}();

} // namespace
