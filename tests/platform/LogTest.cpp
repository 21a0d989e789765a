// SPDX-License-Identifier: GPL-3.0-or-later
// Text another user may have written, as the log shows it: nothing that a
// terminal would act on, nothing ambiguous, and never much of it.

#include "platform/Log.h"

#include <gtest/gtest.h>
#include <string>

namespace kestrel {
namespace {

struct EscapeCase {
    const char* name;
    std::string text;
    std::string shown;
    std::size_t maxBytes = kLoggedTextMax;
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class LoggedText : public testing::TestWithParam<EscapeCase> {};

TEST_P(LoggedText, IsShownEscapedAndCut) {
    EXPECT_EQ(QuotedForLog(GetParam().text, GetParam().maxBytes).toStdString(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LoggedText,
    testing::Values(EscapeCase{"PrintableAsciiAsItIs", "deuces-wild 1,2 ~!",
                               "\"deuces-wild 1,2 ~!\""},
                    EscapeCase{"Empty", "", "\"\""},
                    EscapeCase{"QuoteAndBackslashEscaped", "a\"b\\x1b", "\"a\\\"b\\\\x1b\""},
                    EscapeCase{"TerminalCodes", "\x1b[2J\x1b]0;t\x07\r\n\t",
                               "\"\\x1b[2J\\x1b]0;t\\x07\\x0d\\x0a\\x09\""},
                    EscapeCase{"DeleteAndNul", std::string("\x7f\0z", 3), "\"\\x7f\\x00z\""},
                    // An 8-bit control introducer, and UTF-8 text (here a right-to-left
                    // override): every byte outside ASCII.
                    EscapeCase{"BytesOutsideAscii",
                               "\x9b"
                               "1m\xe2\x80\xae",
                               "\"\\x9b1m\\xe2\\x80\\xae\""},
                    EscapeCase{"ExactlyTheLimit", std::string(kLoggedTextMax, 'x'),
                               "\"" + std::string(kLoggedTextMax, 'x') + "\""},
                    EscapeCase{"LongerIsCutAndCounted", std::string(2047, 'x'),
                               "\"" + std::string(kLoggedTextMax, 'x') + "...\" (2047 bytes)"},
                    EscapeCase{"CutCountsBytesNotEscapes", std::string(10, '\x01'),
                               "\"\\x01\\x01\\x01...\" (10 bytes)", 3}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LoggedMessage, IsEscapedWithoutQuotes) {
    EXPECT_EQ(EscapedForLog("multiplier '\x1b' is \"odd\"").toStdString(),
              "multiplier '\\x1b' is \\\"odd\\\"");
    EXPECT_EQ(EscapedForLog("abcdef", 4).toStdString(), "abcd... (6 bytes)");
}

} // namespace
} // namespace kestrel
