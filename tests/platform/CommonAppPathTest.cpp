// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder comes from the build and always ends in '/'.

#include "platform/CommonAppPath.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

TEST(CommonAppPath, IsTheBuildsFolderEndingInSlash) {
    std::string expected = KESTREL_COMMON_APPDATA;
    if (expected.back() != '/')
        expected += '/';
    EXPECT_EQ(CommonAppPath(), expected);
    EXPECT_EQ(SettingsFilePath(), expected + "Corvale/Kestrel.ini");
}

} // namespace
} // namespace kestrel
