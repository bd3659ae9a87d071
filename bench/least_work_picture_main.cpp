#include "bench/least_work_picture.h"

#include <cstdio>

// The least-work program: the same pixels and the same bytes out, for timing
// the whole binary against what the picture costs at all.
int main()
{
    std::vector<std::uint8_t> pixels(320 * 200);
    const int drawn = vordel::bench::least_work_picture(pixels);
    std::fputs("lOOK FOR 113355 AT END OF TELESCOPE 355/113 IS APPROX. PI!\r\nPRESS ANY KEY TO CONTINUE\r\n",
        stdout);
    return drawn == 12180 ? 0 : 1;
}
