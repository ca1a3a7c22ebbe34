// A folder of a test's own under /tmp, removed with everything in it when the test is done; the
// tests that stand for the game's working folder also make it the current folder meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace zazu::testing {

class ScratchFolder {
public:
    enum class Enter { No, Yes };

    explicit ScratchFolder(const std::string& name, Enter enter = Enter::No) {
        std::string tmpl = "/tmp/zazu-" + name + "-XXXXXX";
        if (mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "cannot make " << tmpl;
        path_ = tmpl;
        if (enter == Enter::Yes) {
            char buf[PATH_MAX];
            if (getcwd(buf, sizeof buf) == nullptr) ADD_FAILURE() << "no current folder";
            else oldDir_ = buf;
            EXPECT_EQ(chdir(path_.c_str()), 0);
        }
    }
    ~ScratchFolder() {
        if (!oldDir_.empty()) {
            EXPECT_EQ(chdir(oldDir_.c_str()), 0);
        }
        // Write bits first: a test may have taken them away to make a folder unwritable.
        const std::string cmd = "chmod -R u+w '" + path_ + "' 2>/dev/null; rm -rf '" + path_ + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_, oldDir_;
};

}  // namespace zazu::testing
