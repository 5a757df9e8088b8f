/*
 * Applies changed settings to the settings file's text and writes the result. Edit merges the
 * changes by known key and finds the last line that gives each key. It replaces just those values'
 * bytes in one pass and appends lines for keys the file lacks. It then parses the old and new text
 * with the reader and refuses the edit unless every wanted value reads back. Save reads the file,
 * follows a link to its target, runs Edit, makes the folder and replaces the file.
 */
#include "options/settingsedit.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/files.h"
#include "platform/textlines.h"

namespace kipkip {
namespace {

namespace fs = std::filesystem;

// The change of the setting `key` among `changes`, or their end.
template <typename Changes>
auto FindChange(Changes& changes, std::string_view key)
{
    // A template, so one helper returns a mutable iterator into `wanted` and a const one into the
    // reader's values alike.
    return std::find_if(changes.begin(), changes.end(),
                        [&](const SettingsEdit::Change& change) { return change.key == key; });
}

// Where a new value goes: a span of the old text that it replaces.
struct Rewrite {
    // These are offsets into the old text. Rewrites never overlap, because each covers the value
    // of a different key's line.
    std::size_t offset;
    std::size_t length;
    std::string value;
};

// The line ending of the file's first line, so that an added line matches the others.
std::string_view LineEnding(std::string_view text)
{
    // For example, "a\r\nb" gives "\r\n" and "a\rb" gives "\r". Text with no line break, including
    // an empty new file, gives "\n".
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos || text[end] == '\n') {
        return "\n";
    }
    // The end + 1 < size test avoids reading past a lone \r at the very end.
    return end + 1 < text.size() && text[end + 1] == '\n' ? "\r\n" : "\r";
}

// Each change once, under the setting's own key, in the order given; a key given again takes
// the later value. Nothing when a key is not a setting.
std::optional<std::vector<SettingsEdit::Change>> Normalized(
    std::span<const SettingsEdit::Change> changes, std::string& unknown)
{
    std::vector<SettingsEdit::Change> wanted;
    for (const SettingsEdit::Change& change : changes) {
        // Changes are matched by the key that KnownKey returns, so two names it maps to the same
        // setting become one change.
        const std::optional<std::string_view> key = SettingsFile::KnownKey(change.key);
        if (!key) {
            // One unknown key rejects the whole set, so nothing is written.
            unknown = change.key;
            return std::nullopt;
        }
        auto same = FindChange(wanted, *key);
        if (same == wanted.end()) {
            wanted.push_back({std::string(*key), change.value});
        } else {
            same->value = change.value;
        }
    }
    return wanted;
}

// The value of each wanted setting's last line in `text`, the one the reader keeps.
std::map<std::string, std::string_view> LastValues(std::string_view text,
                                                   const std::vector<SettingsEdit::Change>& wanted)
{
    std::map<std::string, std::string_view> last;
    // Later lines overwrite earlier ones in the map, leaving each key's last line. The stored
    // value is a view into `text`, which ValueRewrite needs in order to find its offset.
    ForEachLine(text, [&](std::size_t, std::string_view line) {
        const std::optional<SettingsFile::LineParts> parts = SettingsFile::SplitLine(line);
        const std::optional<std::string_view> key =
            parts ? SettingsFile::KnownKey(parts->key) : std::nullopt;
        if (key && FindChange(wanted, *key) != wanted.end()) {
            last[std::string(*key)] = parts->value;
        }
        return true;
    });
    return last;
}

// Where a value goes in the old text. An empty value is written "key =", as Format does.
Rewrite ValueRewrite(std::string_view text, std::string_view old, const std::string& value)
{
    // `old` points into `text`, so the difference between their data pointers is the value's byte
    // offset.
    std::size_t offset = std::size_t(old.data() - text.data());
    std::size_t end = offset + old.size();
    if (value.empty()) {
        // The spaces or tabs before the value are removed too, so "scale = 2" becomes "scale ="
        // with no trailing blank.
        while (offset > 0 && (text[offset - 1] == ' ' || text[offset - 1] == '\t')) {
            --offset;
        }
        return {offset, end - offset, ""};
    }
    // If the old value was empty, as in "scale =", a space goes in first, so the line reads "scale
    // = 3".
    return {offset, end - offset, old.empty() ? " " + value : value};
}

std::string Spliced(std::string_view text, std::vector<Rewrite> rewrites)
{
    // Sorting by offset lets one forward pass copy the untouched bytes between the rewrites.
    std::sort(rewrites.begin(), rewrites.end(),
              [](const Rewrite& a, const Rewrite& b) { return a.offset < b.offset; });
    std::string result;
    std::size_t done = 0;
    for (const Rewrite& rewrite : rewrites) {
        result.append(text.substr(done, rewrite.offset - done));
        result += rewrite.value;
        // `done` moves past the replaced span, so the next copy resumes after the old value.
        done = rewrite.offset + rewrite.length;
    }
    result.append(text.substr(done));
    return result;
}

// The first reader message of `edited` that `original` did not have: what an edit broke.
std::optional<std::string> NewError(const SettingsFile::Result& original,
                                    const SettingsFile::Result& edited)
{
    // Errors are compared as whole strings, so an error the file already had is not blamed on the
    // edit.
    for (const std::string& error : edited.errors) {
        if (std::find(original.errors.begin(), original.errors.end(), error) ==
            original.errors.end()) {
            return error;
        }
    }
    return std::nullopt;
}

// Why `edited` does not give the wanted values when read, or nothing when it does.
std::optional<std::string> ReadBackFault(std::string_view name, std::string_view original,
                                         std::string_view edited,
                                         const std::vector<SettingsEdit::Change>& wanted)
{
    // The original and the edited text are both parsed the same way, so any error new to the
    // edited text is one the edit caused.
    const SettingsFile::Result before = SettingsFile::Parse(name, BytesOf(original), {}, {});
    const SettingsFile::Result after = SettingsFile::Parse(name, BytesOf(edited), {}, {});
    const std::vector<SettingsFile::Value> values = SettingsFile::Values(after.options);
    for (const SettingsEdit::Change& change : wanted) {
        auto got = FindChange(values, change.key);
        // On a mismatch, a reader error the edit introduced is reported first. Otherwise the
        // message shows the value the reader would actually keep.
        if (got->value != change.value) {
            return NewError(before, after)
                .value_or(std::string(name) + ": " + change.key + " = \"" + change.value +
                          "\" would read back as \"" + got->value + "\"");
        }
    }
    return std::nullopt;
}

std::string Failure(const std::string& path, const std::string& why)
{
    return "the settings could not be saved to " + path + ": " + why;
}

}  // namespace

std::vector<SettingsEdit::Change> SettingsEdit::Changes(const Options& before, const Options& after)
{
    const std::vector<SettingsFile::Value> old = SettingsFile::Values(before);
    std::vector<Change> changes;
    for (const SettingsFile::Value& value : SettingsFile::Values(after)) {
        // Value is compared as key and value together, so a setting is listed exactly when its
        // value in `after` is not found among the old values.
        if (std::find(old.begin(), old.end(), value) == old.end()) {
            changes.push_back(value);
        }
    }
    return changes;
}

SettingsEdit::Result SettingsEdit::Edit(std::string_view name, std::string_view text,
                                        std::span<const Change> changes)
{
    const std::string prefix = std::string(name) + ": ";
    // This is checked before any other work. The reader would not take such a file, so no edit of
    // it could read back.
    if (text.size() > SettingsFile::kMaxSize) {
        return {{},
                prefix + "larger than " + std::to_string(SettingsFile::kMaxSize) +
                    " bytes, which the game does not read"};
    }
    std::string unknown;
    const std::optional<std::vector<Change>> wanted = Normalized(changes, unknown);
    if (!wanted) {
        return {{}, prefix + "no setting is called \"" + unknown + "\""};
    }
    const std::map<std::string, std::string_view> last = LastValues(text, *wanted);
    std::vector<Rewrite> rewrites;
    std::string added;
    // The line ending is taken from the old text, so appended lines match the file.
    const std::string_view ending = LineEnding(text);
    for (const Change& change : *wanted) {
        auto line = last.find(change.key);
        // A key the file already has is changed on its last line. A missing key is appended as
        // SettingsFile::Line writes it.
        if (line != last.end()) {
            rewrites.push_back(ValueRewrite(text, line->second, change.value));
        } else {
            added += SettingsFile::Line(change.key, change.value) + std::string(ending);
        }
    }
    std::string result = Spliced(text, std::move(rewrites));
    // If the old text ends without a line break, one is added first, so the last old line and the
    // first new line do not merge.
    if (!added.empty() && !result.empty() && result.back() != '\n' && result.back() != '\r') {
        result += ending;
    }
    result += added;
    // The size is checked again, because longer values or appended lines can push the text past
    // the limit.
    if (result.size() > SettingsFile::kMaxSize) {
        return {{},
                prefix + "would grow larger than " + std::to_string(SettingsFile::kMaxSize) +
                    " bytes, which the game does not read"};
    }
    // The read-back check runs last, on the final text, so a refusal returns no text and Save
    // never writes.
    if (std::optional<std::string> fault = ReadBackFault(name, text, result, *wanted)) {
        return {{}, *fault};
    }
    return {std::move(result), {}};
}

std::optional<std::string> SettingsEdit::Save(const std::string& path,
                                              std::span<const Change> changes)
{
    if (path.empty()) {
        return "the settings could not be saved: neither XDG_CONFIG_HOME nor HOME is set";
    }
    // A settings file that links elsewhere (kept with the player's other settings) stays a
    // link: the file it names is the one replaced.
    std::error_code error;
    // A link is replaced by the path weakly_canonical resolves it to, which works even when the
    // target does not exist yet.
    const fs::path file =
        fs::is_symlink(path, error) ? fs::weakly_canonical(path, error) : fs::path(path);
    std::string text;
    // A missing file is edited as empty text, so Save creates it. Any other read failure refuses
    // the save.
    if (const FileRead read = ReadFilePrefix(file.string(), kMaxFileSize); !read.missing) {
        if (!read.bytes || read.bytes->size() > kMaxFileSize) {
            return Failure(path, "it cannot be read: " +
                                     (read.bytes ? std::string("it is too large") : read.error));
        }
        text.assign(read.bytes->begin(), read.bytes->end());
    }
    // Edit receives `path` as its name, so its errors already begin with "<path>: " and only the
    // leading words are added.
    const Result edited = Edit(path, text, changes);
    if (!edited.error.empty()) {
        return "the settings could not be saved to " + edited.error;
    }
    if (file.has_parent_path()) {
        // Folders are made only after Edit has succeeded, so a refused change creates nothing on
        // disk.
        fs::create_directories(file.parent_path(), error);
        if (error) {
            return Failure(path, "the folder " + file.parent_path().string() +
                                     " cannot be made: " + error.message());
        }
    }
    if (std::optional<std::string> why = ReplaceFile(file.string(), BytesOf(edited.text))) {
        return Failure(path, *why);
    }
    return std::nullopt;
}

}  // namespace kipkip
