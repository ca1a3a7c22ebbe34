// What a folder and a file hold, for the tests of files written.
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "records/text_files.h"

namespace zazu::testing {

// The names in a folder, sorted, without "." and "..".
inline std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string contents(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(readFilePrefix(path, 1 << 24, bytes)) << path;
    return bytes;
}

}  // namespace zazu::testing
