// The yardstick for the window's first picture: the least an SDL program
// does to show a 320 x 200 frame in a 960 x 720 window with SDL's software
// renderer, then wait for a key. Its frame lights the rows where the
// program's caption and prompt are, so that the same timing script sees its
// picture arrive as it sees the program's.
#include <SDL.h>
#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr int frame_width_px = 320;
constexpr int frame_height_px = 200;

struct LitRows {
    int first;
    int last; // past the end
};

// The caption's two text rows and the prompt's row 23.
constexpr std::array<LitRows, 2> lit_rows { { { 0, 16 }, { 176, 184 } } };

} // namespace

int main(int, char**)
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow(
        "minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (renderer == nullptr) {
        return 1;
    }
    SDL_Texture* frame = SDL_CreateTexture(
        renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, frame_width_px, frame_height_px);
    std::vector<std::uint8_t> pixels(std::size_t { frame_width_px } * frame_height_px * 3, 0);
    for (const LitRows& rows : lit_rows) {
        std::fill(pixels.begin() + rows.first * frame_width_px * 3,
            pixels.begin() + rows.last * frame_width_px * 3, std::uint8_t { 255 });
    }
    SDL_UpdateTexture(frame, nullptr, pixels.data(), frame_width_px * 3);
    SDL_RenderCopy(renderer, frame, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_Event event {};
    while (SDL_WaitEvent(&event) == 1 && event.type != SDL_KEYDOWN && event.type != SDL_QUIT) { }
    SDL_DestroyTexture(frame);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
