// The program's own small file of choices, "zazu.conf" in the working folder, beside the game's
// settings file (which keeps its four lines as they are):
//
//   # zazu window
//   zoom=2.5
//   movelist=1
//   level=engine7
//
// The first line tells the file as ours; then one "key=value" a line. A change of one key
// rewrites its line (or adds one at the end) and keeps every other line as it was, so keys this
// version does not know, and comments, stay. Another program's file, or one too long to be ours,
// is read as holding nothing and never written over.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zazu {

struct ConfFile {
    enum State {
        Missing,  // no such file: nothing kept yet
        Ours,     // read (it may hold no key at all, as an empty file does)
        Foreign,  // another program's file, or one that cannot be read: left as it is
    } state = Missing;
    std::vector<std::string> lines;  // the lines after the first, without their ends

    // The value of the key's first line, if there is one.
    std::optional<std::string> get(const std::string& key) const;
    // The key's first line holds `value` (added at the end when there is none); later lines of the
    // same key go.
    void set(const std::string& key, const std::string& value);
    // Every line of the key goes.
    void erase(const std::string& key);
    // The whole file: the first line, then the lines, each ended by LF.
    std::string text() const;
};

ConfFile readConfFile(const std::string& path);
// Atomically; on failure `why` says what went wrong and the old file stays.
bool writeConfFile(const std::string& path, const ConfFile& file, std::string& why);

// Keeps one key in the file as it is on disk now, every other line as it was: a missing file is
// made, another program's is left alone (false, with `why`).
bool rememberInConfFile(const std::string& path, const std::string& key, const std::string& value, std::string& why);

}  // namespace zazu
