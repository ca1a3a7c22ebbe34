// Text in the Japanese code page 932 and whole-file reads and writes.
#pragma once

#include <string>
#include <vector>

namespace zazu {

// UTF-8 to code page 932. False (out untouched) when some character has no code there.
bool toCp932(const std::string& utf8, std::string& out);
// The UTF-8 text with each character code page 932 lacks (and each byte that is not UTF-8)
// replaced by "?": what the text becomes where only that code page can be written. One
// conversion, however long the text and however many characters it replaces.
std::string cp932Subset(const std::string& utf8);
// Code page 932 to UTF-8; bytes that decode to nothing become U+FFFD.
std::string fromCp932(const std::string& bytes);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isUtf8(const std::string& bytes);

// A file name as a person should read it: names in UTF-8 as they are; in a name that is not,
// each part between dots that is not UTF-8 is decoded as code page 932 (a dot is never part of
// a two-byte character there), so a name copied from a system that writes names in that code
// page reads as it did there.
std::string shownFileName(const std::string& bytes);

// Splits bytes into lines ended by CR LF, CR or LF; a last line without an end counts too.
// At most maxLines lines are kept.
std::vector<std::string> splitLines(const std::string& bytes, std::size_t maxLines);

// Reads at most maxBytes of a regular file. False when it cannot be opened or read, or is not
// a regular file (a folder of that name, say).
bool readFilePrefix(const std::string& path, std::size_t maxBytes, std::string& out);

// Writes the file so that a reader sees either the old content or the whole new one: the bytes
// go to a temporary file in the same folder, which then replaces the target. On failure the
// target is untouched and `why` says what went wrong. With `held`, the written file's descriptor
// is given back there, open and locked (flock, exclusive), for the caller to close: the lock
// tells a cleaner that the file is still being written.
bool writeFileReplacing(const std::string& path, const std::string& bytes, std::string& why, int* held = nullptr);

// writeFileReplacing in two steps, for a caller that syncs on a thread of its own: the new
// content written beside the target under a temporary name (nothing synced yet), then put in
// place.
struct Replacement {
    int fd = -1;            // the temporary file, open and locked
    std::string temporary;  // its name
    std::string target;     // the file it replaces (symbolic links followed)
    std::string folder;     // the folder of both
};
// The first step: false, with `why`, when the temporary file cannot be written; nothing is left.
bool prepareReplacement(const std::string& path, const std::string& bytes, Replacement& out, std::string& why);
// The second step: syncs the temporary file, renames it over the target and syncs the folder.
// On failure the temporary file is removed and the target stays as it was. The descriptor stays
// open either way; the caller closes it.
bool placeReplacement(const Replacement& r, std::string& why);

// Writes a file that must be new, whole or not at all: the bytes, written under a temporary
// name, take `path` only if no file has that name. Then false with `taken` set and nothing
// written; on any other failure false with `why`, and nothing under `path`. A reader never finds
// an empty or partial file there, except on a file system that cannot rename without replacing:
// an empty file holds the name there for the moment of the write. `held` as for
// writeFileReplacing. With `synced` the file and its folder are synced before this returns;
// without, the caller syncs them (the name is there at once, and a kill cannot take it back:
// only a power cut before the sync can leave the file short).
bool writeNewFile(const std::string& path, const std::string& bytes, std::string& why, bool& taken, int* held = nullptr,
                  bool synced = true);

// Syncs a folder, so that the names made or removed in it last a power cut. False when it cannot
// be opened or synced.
bool syncFolder(const std::string& folder);

}  // namespace zazu
