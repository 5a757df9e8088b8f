/*
 * Gives FluidSynth a SoundFont loader whose reads zero out the bytes that a font's
 * SoundFontSamples does not keep. NewSilencedReadsLoader stores the samples under the font's path
 * in a mutex-guarded map, then installs these stdio callbacks on FluidSynth's default loader. Open
 * looks the path up when the font is opened, so the samples must be registered first. Read then
 * clears whatever Kept leaves out.
 */
#include "platform/fluidsynth/silencedreads.h"

#include <fluidsynth.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>

namespace kipkip {
namespace {

using Samples = std::shared_ptr<const SoundFontSamples>;

struct OpenFont {
    std::FILE* file = nullptr;
    Samples samples;
};

std::mutex& PlacesMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, Samples>& Places()
{
    static std::map<std::string, Samples> places;
    return places;
}

// A path never registered gives no samples, so its reads pass through unchanged.
Samples PlacesOf(const char* path)
{
    std::lock_guard lock(PlacesMutex());
    const auto found = Places().find(path);
    return found == Places().end() ? nullptr : found->second;
}

void* Open(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    return file == nullptr ? nullptr : new OpenFont{file, PlacesOf(path)};
}

int Read(void* buffer, fluid_long_long_t count, void* handle)
{
    auto* font = static_cast<OpenFont*>(handle);
    // Taken before reading, because it is where the read starts, which Kept needs.
    const auto offset = ftello(font->file);
    if (count < 0 || offset < 0 ||
        static_cast<std::uint64_t>(count) > std::numeric_limits<std::size_t>::max()) {
        return FLUID_FAILED;
    }
    const auto bytes = static_cast<std::size_t>(count);
    if (std::fread(buffer, 1, bytes, font->file) != bytes) {
        return FLUID_FAILED;
    }
    if (font->samples) {
        // No more than the bytes read are kept, so the count fits a size_t.
        const auto kept = static_cast<std::size_t>(
            font->samples->Kept(static_cast<std::uint64_t>(offset), bytes));
        // Kept gives how many of the read bytes stay, counted from the start: of 100 bytes read
        // with 40 kept, bytes 40 to 99 become zero.
        std::memset(static_cast<char*>(buffer) + kept, 0, bytes - kept);
    }
    return FLUID_OK;
}

int Seek(void* handle, fluid_long_long_t offset, int origin)
{
    return fseeko(static_cast<OpenFont*>(handle)->file, offset, origin) == 0 ? FLUID_OK
                                                                             : FLUID_FAILED;
}

fluid_long_long_t Tell(void* handle)
{
    return ftello(static_cast<OpenFont*>(handle)->file);
}

int Close(void* handle)
{
    // The handle is freed even when fclose fails.
    std::unique_ptr<OpenFont> font(static_cast<OpenFont*>(handle));
    return std::fclose(font->file) == 0 ? FLUID_OK : FLUID_FAILED;
}

}  // namespace

fluid_sfloader_t* NewSilencedReadsLoader(fluid_settings_t* settings, const std::string& path,
                                         SoundFontSamples samples)
{
    {
        std::lock_guard lock(PlacesMutex());
        // Registering a path again replaces its entry; fonts already open keep the samples they
        // hold.
        Places()[path] = std::make_shared<const SoundFontSamples>(std::move(samples));
    }
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    if (loader != nullptr) {
        fluid_sfloader_set_callbacks(loader, Open, Read, Seek, Tell, Close);
    }
    return loader;
}

}  // namespace kipkip
