#include "platform/sdl/sdlmessagebox.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/sjis.h"

namespace kipkip {
namespace {

// SDL shows a box of its own, or in a browser an alert(), which would hold the page (and a test
// driving it) until someone closes it: the page shows the message in itself instead, and the
// game goes on (or, after a fatal error, ends) without waiting.
void ShowBox(std::uint32_t flags, const char* title, const std::string& text)
{
#ifdef __EMSCRIPTEN__
    const char* kind = flags == SDL_MESSAGEBOX_WARNING ? "warning" : "error";
    EM_ASM(
        {
            if (Module.showMessage) {
                Module.showMessage(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2));
            }
        },
        kind, title, text.c_str());
#else
    SDL_ShowSimpleMessageBox(flags, title, text.c_str(), nullptr);
#endif
}

}  // namespace

void SdlMessageBox::Report(std::string_view message)
{
    std::string text = SjisToUtf8(message);
    std::fprintf(stderr, "kipkip: %s\n", text.c_str());
    ShowBox(SDL_MESSAGEBOX_ERROR, "Error", text);
}

void SdlMessageBox::Warn(std::string_view message)
{
    ShowBox(SDL_MESSAGEBOX_WARNING, "KipKip", std::string(message));
}

void SdlMessageBox::ShowError(std::string_view message)
{
    ShowBox(SDL_MESSAGEBOX_ERROR, "Error", std::string(message));
}

}  // namespace kipkip
