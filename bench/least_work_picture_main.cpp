#include "bench/least_work_picture.h"

// The least-work program: the same pixels, computed and kept in memory,
// and nothing else: no output, no C++ run time loaded (the link drops
// what it does not use), so that the whole binary is timed against what
// the picture costs at all. The status says whether every point was drawn.
int main()
{
    static vordel::bench::LeastWorkPixels pixels {};
    return vordel::bench::least_work_picture(pixels) == 12180 ? 0 : 1;
}
