// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A runtime folder of a test's own. While a PrivateRuntimeFolder lives,
// XDG_RUNTIME_DIR names a fresh folder that only this user may enter; then
// the folder goes with everything in it and the variable is as it was. The
// running-copy marks a test takes (files that stay once made) land there, not
// in a folder that other runs and the player's games share, and nothing is
// left behind. Processes the test starts meanwhile inherit the folder.

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <system_error>

namespace kestrel::test {

class PrivateRuntimeFolder {
  public:
    PrivateRuntimeFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kestrel-runtime-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            ADD_FAILURE() << "no private runtime folder could be made";
            return;
        }
        path_ = pattern;
        if (const char* before = std::getenv("XDG_RUNTIME_DIR"))
            before_ = before;
        setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    ~PrivateRuntimeFolder() {
        if (path_.empty())
            return;
        if (before_)
            setenv("XDG_RUNTIME_DIR", before_->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::optional<std::string> before_;
};

// The same for every test of a program, from the first to the last:
//     testing::AddGlobalTestEnvironment(new PrivateRuntimeForAllTests);
class PrivateRuntimeForAllTests : public testing::Environment {
  public:
    void SetUp() override { folder_.emplace(); }
    void TearDown() override { folder_.reset(); }

  private:
    std::optional<PrivateRuntimeFolder> folder_;
};

} // namespace kestrel::test
