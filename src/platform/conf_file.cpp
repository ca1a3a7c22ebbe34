/*
 * Loads a small key=value file as raw lines, edits them in memory and writes the whole text back.
 * Reading sorts the path into Missing, Ours or Foreign, and fills the lines only for Ours. The
 * edits match whole lines through valueOf, so comments and other keys pass through unchanged.
 * rememberInConfFile runs the full round.
 */
#include "platform/conf_file.h"

#include <sys/stat.h>

#include <cerrno>

#include "records/text_files.h"

namespace zazu {

namespace {
const char* const kHeader = "# zazu window";
constexpr std::size_t kMaxBytes = 4096;  // anything longer is not this file

// The value when `line` is "key=value".
std::optional<std::string> valueOf(const std::string& line, const std::string& key) {
    // The length test comes first so that line[key.size()] exists. Key "zoom" does not match
    // "zoomed=1", while "zoom=" gives an empty value.
    if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0 || line[key.size()] != '=')
        return std::nullopt;
    return line.substr(key.size() + 1);
}
}  // namespace

std::optional<std::string> ConfFile::get(const std::string& key) const {
    for (const std::string& l : lines)
        if (auto v = valueOf(l, key)) return v;
    return std::nullopt;
}

void ConfFile::set(const std::string& key, const std::string& value) {
    bool done = false;
    for (auto it = lines.begin(); it != lines.end();) {
        if (!valueOf(*it, key)) {
            ++it;
        } else if (!done) {
            *it++ = key + "=" + value;
            done = true;
        } else {
            it = lines.erase(it);
        }
    }
    if (!done) lines.push_back(key + "=" + value);
}

void ConfFile::erase(const std::string& key) {
    for (auto it = lines.begin(); it != lines.end();) it = valueOf(*it, key) ? lines.erase(it) : it + 1;
}

std::string ConfFile::text() const {
    std::string out = std::string(kHeader) + "\n";
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

ConfFile readConfFile(const std::string& path) {
    ConfFile f;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Only ENOENT counts as Missing; after any other failure a file may well exist, and
        // Missing would let rememberInConfFile write over it.
        f.state = errno == ENOENT ? ConfFile::Missing : ConfFile::Foreign;
        return f;
    }
    std::string bytes;
    // Asks for one byte past the limit, so 4096 bytes pass and 4097 show as too long.
    if (!S_ISREG(st.st_mode) || !readFilePrefix(path, kMaxBytes + 1, bytes) || bytes.size() > kMaxBytes) {
        f.state = ConfFile::Foreign;
        return f;
    }
    f.state = ConfFile::Ours;
    if (bytes.empty()) return f;  // ours, holding nothing yet
    std::vector<std::string> lines = splitLines(bytes, kMaxBytes);
    if (lines.empty() || lines[0] != kHeader) {
        f.state = ConfFile::Foreign;
        return f;
    }
    f.lines.assign(lines.begin() + 1, lines.end());
    return f;
}

// Does not look at file.state: the caller must turn Foreign away first.
bool writeConfFile(const std::string& path, const ConfFile& file, std::string& why) {
    return writeFileReplacing(path, file.text(), why);
}

bool rememberInConfFile(const std::string& path, const std::string& key, const std::string& value, std::string& why) {
    ConfFile f = readConfFile(path);
    if (f.state == ConfFile::Foreign) {
        why = "it is not this program's file";
        return false;
    }
    f.set(key, value);
    return writeConfFile(path, f, why);
}

}  // namespace zazu
