/*
 * Checks data files by loading each one with the reader the game uses for its kind, and writes one
 * JSON line per file. The line has ok true with what the reader found, or ok false with the
 * reader's error. CheckAll picks the kind: a file that IsRecords accepts is checked as records
 * first, then the lower-cased extension selects .bmp, .wav or .mid, and any other file is read as
 * text data. Each check returns whether the file was accepted, and CheckAll goes on after a
 * failure so every file gets its line. With dump_ set, text data also gets one line per entry.
 */
#include "outputs/datachecker.h"

#include <cstdio>
#include <filesystem>

#include "device/kivsound.h"
#include "device/midifile.h"
#include "outputs/jsonline.h"
#include "platform/asciicase.h"
#include "platform/fatalcapture.h"
#include "platform/files.h"
#include "platform/pixelformats.h"
#include "platform/sdl/sdlbitmap.h"
#include "platform/sjis.h"
#include "records/recordsfile.h"
#include "records/recordstext.h"
#include "texdb/texdb.h"

namespace kipkip {
namespace {

// Two lower-case hex digits per byte, in order: the bytes 0x0A 0xFF give "0aff", and no bytes give
// "". The buffer of 3 holds the two digits and the terminator.
std::string Hex(const void* data, std::size_t size)
{
    std::string out;
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        out += pair;
    }
    return out;
}

std::string Extension(const std::string& file)
{
    // Lower-cased so "TITLE.BMP" matches ".bmp". The extension keeps its dot, and a name without
    // one gives "", which falls through to the text check.
    return AsciiLower(std::filesystem::path(file).extension().string());
}

// A failure line carries the same file and kind fields as a success line, plus the error text.
void Failure(std::ostream& out, const std::string& file, const char* kind, const std::string& error)
{
    out << JsonLine()
               .Add("file", file)
               .Add("kind", kind)
               .Add("ok", false)
               .Add("error", error)
               .Text()
        << '\n';
}

// A wave is checked as the sound-effect device reads it, before its conversion for the mixer.
bool CheckWave(const std::string& file, std::ostream& out)
{
    std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(file);
    if (!bytes) {
        Failure(out, file, "wave", "the file cannot be read");
        return false;
    }
    std::string error;
    std::optional<TKivSound::WaveInfo> wave = TKivSound::ReadWave(*bytes, error);
    if (!wave) {
        Failure(out, file, "wave", error);
        return false;
    }
    out << JsonLine()
               .Add("file", file)
               .Add("kind", "wave")
               .Add("ok", true)
               .Add("channels", wave->channels)
               .Add("rate", wave->rate)
               .Add("bits", wave->bits)
               .Add("frames", static_cast<std::int64_t>(wave->frames))
               .Text()
        << '\n';
    return true;
}

// A song is checked as the music device reads it: the header and its first 64 tracks.
bool CheckMidi(const std::string& file, std::ostream& out)
{
    std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(file);
    if (!bytes) {
        Failure(out, file, "midi", "the file cannot be read");
        return false;
    }
    MidiFile image;
    std::string error;
    if (!MidiFile::Read(*bytes, image, error)) {
        Failure(out, file, "midi", error);
        return false;
    }
    out << JsonLine()
               .Add("file", file)
               .Add("kind", "midi")
               .Add("ok", true)
               .Add("format", image.format)
               .Add("tracks", static_cast<int>(image.tracks.size()))
               .Add("division", image.division)
               .Text()
        << '\n';
    return true;
}

// A records file is the one the game reads as such, kipkip-records.txt, whatever it holds (an
// empty one is damaged, as the game finds it), or a file of any name that the records reader's
// own rule calls one by its first line.
bool IsRecords(const std::string& file)
{
    // Only the last part of the path is compared, so the name matches in any folder.
    if (std::filesystem::path(file).filename() == RecordsFile::kName) {
        return true;
    }
    const std::optional<std::vector<std::uint8_t>> bytes =
        ReadFilePrefix(file, RecordsText::kMaxSize).bytes;
    return bytes && RecordsText::IsRecords(*bytes);
}

// A records file is checked as the game reads it; one of a later version is not read.
bool CheckRecords(const std::string& file, std::ostream& out)
{
    const FileRead read = ReadFilePrefix(file, RecordsText::kMaxSize);
    if (!read.bytes) {
        Failure(out, file, "records", "the file cannot be read: " + read.error);
        return false;
    }
    const RecordsTextResult parsed = RecordsText::Parse(file, *read.bytes);
    // Any status other than kRead rejects the file with the parser's own error text.
    if (parsed.status != RecordsTextResult::Status::kRead) {
        Failure(out, file, "records", parsed.error);
        return false;
    }
    out << JsonLine()
               .Add("file", file)
               .Add("kind", "records")
               .Add("ok", true)
               .Add("version", RecordsText::FirstLine(*read.bytes).version)
               .Add("records", static_cast<int>(parsed.table.Records().size()))
               .Add("initials", parsed.table.LastInitials())
               .Text()
        << '\n';
    return true;
}

}  // namespace

bool DataChecker::CheckAll(const std::vector<std::string>& files, std::ostream& out) const
{
    bool allOk = true;
    for (const std::string& file : files) {
        // Records are tested before extensions, so a records file named like text data is not read
        // as text.
        if (IsRecords(file)) {
            // The check is written before `&& allOk` so it always runs; with allOk first,
            // short-circuiting would skip every later check, and its line, after the first
            // failure.
            allOk = CheckRecords(file, out) && allOk;
            continue;
        }
        std::string extension = Extension(file);
        if (extension == ".bmp") {
            allOk = CheckBitmap(file, out) && allOk;
            continue;
        }
        if (extension == ".wav") {
            allOk = CheckWave(file, out) && allOk;
            continue;
        }
        if (extension == ".mid") {
            allOk = CheckMidi(file, out) && allOk;
            continue;
        }
        // Every other file lands here, including files without an extension.
        allOk = CheckText(file, out) && allOk;
    }
    return allOk;
}

bool DataChecker::CheckBitmap(const std::string& file, std::ostream& out) const
{
    std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(file);
    if (!bytes) {
        Failure(out, file, "bitmap", "the file cannot be read");
        return false;
    }
    std::string error;
    // In the screen's 5-6-5 format, as the drawing device loads sprites.
    std::optional<Picture> picture = SdlBitmap().Decode(*bytes, pixelformats::kRgb565, error);
    if (!picture) {
        Failure(out, file, "bitmap", error);
        return false;
    }
    out << JsonLine()
               .Add("file", file)
               .Add("kind", "bitmap")
               .Add("ok", true)
               .Add("width", picture->width)
               .Add("height", picture->height)
               .Add("bits", picture->fileBits)
               .Text()
        << '\n';
    return true;
}

bool DataChecker::CheckText(const std::string& file, std::ostream& out) const
{
    // While `capture` is alive it gathers the messages raised during TTexDb::FromFile. Any message
    // at all rejects the file, and only the first is reported, converted by SjisToUtf8.
    FatalCapture capture;
    TTexDb db = TTexDb::FromFile(file);
    if (!capture.Messages().empty()) {
        Failure(out, file, "text", SjisToUtf8(capture.Messages().front()));
        return false;
    }
    int entries = 0;
    for (const TexBlock& block : db.Blocks()) {
        entries += block.EntryCount();
    }
    out << JsonLine()
               .Add("file", file)
               .Add("kind", "text")
               .Add("ok", true)
               .Add("blocks", db.BlockCount())
               .Add("entries", entries)
               .Text()
        << '\n';
    // Without dump_, the summary line is the whole output for the file.
    if (!dump_) {
        return true;
    }
    for (int b = 0; b < db.BlockCount(); ++b) {
        const TexBlock& block = db.Blocks()[static_cast<std::size_t>(b)];
        for (int e = 0; e < block.EntryCount(); ++e) {
            const TexEntry& entry = block.entries[static_cast<std::size_t>(e)];
            // The key is written both as converted text and as hex of its stored bytes. The value
            // is written only as hex.
            out << JsonLine()
                       .Add("block", b)
                       .Add("entry", e)
                       .Add("key", SjisToUtf8(entry.Key()))
                       .Add("keyHex", Hex(entry.Key().data(), entry.Key().size()))
                       .Add("value", Hex(entry.value.bytes.data(), entry.value.bytes.size()))
                       .Text()
                << '\n';
        }
    }
    return true;
}

}  // namespace kipkip
