#include "bench/bare_picture.h"

#include <cstdio>

// A bare program that computes the same picture and writes the same bytes,
// for timing the whole binary against.
int main()
{
    std::vector<std::uint8_t> pixels(320 * 200);
    const int drawn = vordel::bench::bare_picture(pixels);
    std::fputs("lOOK FOR 113355 AT END OF TELESCOPE 355/113 IS APPROX. PI!\r\nPRESS ANY KEY TO CONTINUE\r\n",
        stdout);
    return drawn == 12180 ? 0 : 1;
}
