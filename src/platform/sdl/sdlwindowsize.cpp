/*
 * Keeps the window's size in step with the scale and full screen: Attach stores the window and
 * holds full screen back until Shown, SetScale resizes at once or leaves a flag that leaving full
 * screen acts on, and FullScreen reads SDL's flags together with the held-back wish.
 */
#include "platform/sdl/sdlwindowsize.h"

#include <SDL.h>

#include <algorithm>

namespace kipkip {

void SdlWindowSize::Attach(SDL_Window* window, int scale, bool fullScreen)
{
    window_ = window;
    scale_ = scale;
    fullScreenPending_ = fullScreen;
}

void SdlWindowSize::Shown()
{
    if (fullScreenPending_) {
        fullScreenPending_ = false;
        SetFullScreen(true);
    }
}

void SdlWindowSize::SetScale(int scale)
{
    // Out-of-range scales are clamped rather than refused: 0 becomes 1 and 12 becomes 8. Before
    // Attach the scale is only stored, and Attach then overwrites it.
    scale_ = std::clamp(scale, 1, kMaxScale);
    if (window_ == nullptr) {
        return;
    }
    if (FullScreen()) {
        resizeOnLeaving_ = true;
    } else {
        Resize();
    }
}

void SdlWindowSize::Resize()
{
    // A maximised window keeps the size the window manager gave it.
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0) {
        SDL_RestoreWindow(window_);
    }
    // The size is the frame's times the scale: 320x240 at scale 3 asks for 960x720.
    SDL_SetWindowSize(window_, width_ * scale_, height_ * scale_);
}

void SdlWindowSize::SetFullScreen(bool fullScreen)
{
    if (window_ == nullptr) {
        return;
    }
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_ShowCursor(fullScreen ? SDL_DISABLE : SDL_ENABLE);
    // Only leaving full screen applies a scale chosen inside it; entering it leaves the flag
    // alone.
    if (!fullScreen && resizeOnLeaving_) {
        resizeOnLeaving_ = false;
        Resize();
    }
}

bool SdlWindowSize::FullScreen() const
{
    return fullScreenPending_ || (window_ != nullptr && (SDL_GetWindowFlags(window_) &
                                                         SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

}  // namespace kipkip
