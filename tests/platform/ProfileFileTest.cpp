// Profile files: the reading rules, the exact bytes a write leaves, atomic
// replacement, and refusing to write through anything planted at the path.

#include "ProfileFile.h"

#include "TempDir.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kestrel {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

ino_t Inode(const std::string& file) {
    struct stat st {};
    lstat(file.c_str(), &st);
    return st.st_ino;
}

mode_t Mode(const std::string& file) {
    struct stat st {};
    lstat(file.c_str(), &st);
    return st.st_mode & 0777;
}

// ---- Reading -------------------------------------------------------------

struct ReadCase {
    const char* name;
    const char* content; // nullptr: no file
    std::string key;
    std::string expected;
    std::string section = "SETTINGS";
    std::string defaultValue = "DEF";
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, GivesTheValue) {
    const ReadCase& c = GetParam();
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    if (c.content)
        WriteBytes(file, c.content);
    EXPECT_EQ(ReadProfileString(file, c.section, c.key, c.defaultValue), c.expected);
}

const std::string kLong3000 = std::string(3000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Rules, ProfileRead,
    testing::Values(
        ReadCase{"NoFile", nullptr, "Audio", "DEF"},
        ReadCase{"NoSection", "[Other]\nAudio=False\n", "Audio", "DEF"},
        ReadCase{"NoKey", "[SETTINGS]\nFlip=False\n", "Audio", "DEF"},
        ReadCase{"EmptyValueIsNotTheDefault", "[SETTINGS]\nAudio=\n", "Audio", ""},
        ReadCase{"BlankValueIsEmpty", "[SETTINGS]\nAudio=   \t\n", "Audio", ""},
        ReadCase{"NamesIgnoreCaseAndBlanks", "[ settings ]\n  aUDIO\t=  False  \n", "Audio",
                 "False"},
        ReadCase{"ArgumentsAreTrimmed", "[SETTINGS]\nAudio=False\n", " Audio ", "False",
                 " SETTINGS "},
        ReadCase{"DoubleQuotesRemoved", "[SETTINGS]\nK=\" a b \"\n", "K", " a b "},
        ReadCase{"SingleQuotesRemoved", "[SETTINGS]\nK='x'\n", "K", "x"},
        ReadCase{"OnlyOnePairRemoved", "[SETTINGS]\nK=\"\"x\"\"\n", "K", "\"x\""},
        ReadCase{"UnmatchedQuotesKept", "[SETTINGS]\nK=\"x'\n", "K", "\"x'"},
        ReadCase{"LoneQuoteKept", "[SETTINGS]\nK=\"\n", "K", "\""},
        ReadCase{"EmptyQuotes", "[SETTINGS]\nK=\"\"\n", "K", ""},
        ReadCase{"InnerQuotesKept", "[SETTINGS]\nK=a\"b\"\n", "K", "a\"b\""},
        ReadCase{"CommentedKeyIgnored", "[SETTINGS]\n;Audio=False\n  ; Audio=x\n", "Audio", "DEF"},
        ReadCase{"CommentedSectionIgnored", ";[SETTINGS]\nAudio=False\n", "Audio", "DEF"},
        ReadCase{"KeyBeforeAnySectionIgnored", "Audio=False\n[SETTINGS]\n", "Audio", "DEF"},
        ReadCase{"KeyOfAnotherSectionIgnored", "[SETTINGS]\n[Other]\nAudio=False\n", "Audio",
                 "DEF"},
        ReadCase{"FirstOfTwoKeys", "[SETTINGS]\nAudio=1\nAudio=2\n", "Audio", "1"},
        ReadCase{"FirstOfTwoSectionsOnly", "[SETTINGS]\nA=1\n[SETTINGS]\nB=2\n", "B", "DEF"},
        ReadCase{"LineWithoutEqualsIsNoKey", "[SETTINGS]\nAudio\n", "Audio", "DEF"},
        ReadCase{"ValueMayHoldEquals", "[SETTINGS]\nK=a=b\n", "K", "a=b"},
        ReadCase{"HeaderWithTrailingText", "[SETTINGS] ; ours\nK=v\n", "K", "v"},
        ReadCase{"HeaderWithoutBracketIsNoHeader", "[SETTINGS\nK=v\n", "K", "DEF"},
        ReadCase{"CrLfLines", "[SETTINGS]\r\nK=v\r\nL=w\r\n", "K", "v"},
        ReadCase{"LastLineWithoutBreak", "[SETTINGS]\nK=v", "K", "v"},
        ReadCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF[SETTINGS]\nK=v\n", "K", "v"},
        ReadCase{"DefaultLosesTrailingBlanks", nullptr, "K", "  a", "SETTINGS", "  a  "},
        ReadCase{"EmptyFile", "", "K", "DEF"},
        ReadCase{"BinaryBytesPassThrough", "[SETTINGS]\nK=\x01\xff\x80z\n", "K", "\x01\xff\x80z"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ProfileReadLimits, ValueIsCutTo2047Bytes) {
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    for (std::size_t n : {2046u, 2047u, 2048u, 3000u}) {
        WriteBytes(file, "[SETTINGS]\nK=" + std::string(n, 'v') + "\n");
        EXPECT_EQ(ReadProfileString(file, "SETTINGS", "K", ""),
                  std::string(std::min<std::size_t>(n, 2047), 'v'))
            << n;
    }
    EXPECT_EQ(ReadProfileString(dir.File("none"), "S", "K", std::string(3000, 'd')).size(), 2047u);
}

TEST(ProfileReadLimits, ValueEndsAtANulByte) {
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    WriteBytes(file, std::string("[SETTINGS]\nK=ab\0cd\n", 19));
    EXPECT_EQ(ReadProfileString(file, "SETTINGS", "K", ""), "ab");
}

TEST(ProfileReadLimits, PipeAtThePathGivesTheDefaultWithoutWaiting) {
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(ReadProfileString(file, "SETTINGS", "K", "d"), "d");
    EXPECT_FALSE(WriteProfileString(file, "SETTINGS", "K", "v"));
}

// ---- Writing -------------------------------------------------------------

struct WriteCase {
    const char* name;
    const char* before; // nullptr: no file
    std::string key;
    std::string value;
    std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, LeavesExactlyTheseBytes) {
    const WriteCase& c = GetParam();
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    if (c.before)
        WriteBytes(file, c.before);
    EXPECT_TRUE(WriteProfileString(file, "SETTINGS", c.key, c.value));
    EXPECT_EQ(ReadBytes(file), c.after);
    EXPECT_EQ(ReadProfileString(file, "SETTINGS", c.key, "DEF"), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ProfileWrite,
    testing::Values(
        WriteCase{"NewFile", nullptr, "Audio", "False", "[SETTINGS]\nAudio=False\n"},
        WriteCase{"EmptyFile", "", "Audio", "False", "[SETTINGS]\nAudio=False\n"},
        WriteCase{"ReplaceValue", "[SETTINGS]\nAudio=True\nCardSpeed=1\n", "Audio", "False",
                  "[SETTINGS]\nAudio=False\nCardSpeed=1\n"},
        WriteCase{"ReplaceValueCrLf", "[SETTINGS]\r\nAudio=True\r\nCardSpeed=1\r\n", "Audio",
                  "False", "[SETTINGS]\r\nAudio=False\r\nCardSpeed=1\r\n"},
        WriteCase{"ReplaceKeepsKeySpelling", "[settings]\n  AUDIO = \"True\"  \nx=1", "audio",
                  "False", "[settings]\nAUDIO=False\nx=1"},
        WriteCase{"ReplaceLastLineWithoutBreak", "[SETTINGS]\nAudio=True", "Audio", "False",
                  "[SETTINGS]\nAudio=False"},
        WriteCase{"ReplaceWithEmpty", "[SETTINGS]\nAudio=True\n", "Audio", "",
                  "[SETTINGS]\nAudio=\n"},
        WriteCase{"AddKeyAfterLastLineOfSection",
                  "; top\n\n[SETTINGS]\nAudio=True\n\n\n[Other]\nx=1\n", "CardSpeed", "2",
                  "; top\n\n[SETTINGS]\nAudio=True\nCardSpeed=2\n\n\n[Other]\nx=1\n"},
        WriteCase{"AddKeyAfterTrailingComment", "[SETTINGS]\nAudio=True\n; note\n\n[Other]\n",
                  "Flip", "False", "[SETTINGS]\nAudio=True\n; note\nFlip=False\n\n[Other]\n"},
        WriteCase{"AddKeyCrLf", "[SETTINGS]\r\nAudio=True\r\n\r\n[Other]\r\n", "Flip", "False",
                  "[SETTINGS]\r\nAudio=True\r\nFlip=False\r\n\r\n[Other]\r\n"},
        WriteCase{"AddKeyToEmptySection", "[SETTINGS]\n[Other]\nx=1\n", "Flip", "True",
                  "[SETTINGS]\nFlip=True\n[Other]\nx=1\n"},
        WriteCase{"AddKeyAtEndWithoutBreak", "[SETTINGS]\nAudio=True", "Flip", "True",
                  "[SETTINGS]\nAudio=True\nFlip=True\n"},
        WriteCase{"AddKeyToFirstOfTwoSections", "[SETTINGS]\nA=1\n[SETTINGS]\nB=2\n", "C", "3",
                  "[SETTINGS]\nA=1\nC=3\n[SETTINGS]\nB=2\n"},
        WriteCase{"AddSectionAtEnd", "; mine\n[Other]\nx=1\n\n", "Audio", "False",
                  "; mine\n[Other]\nx=1\n\n[SETTINGS]\nAudio=False\n"},
        WriteCase{"AddSectionAfterLastLineWithoutBreak", "[Other]\nx=1", "Audio", "False",
                  "[Other]\nx=1\n[SETTINGS]\nAudio=False\n"},
        WriteCase{"AddSectionCrLf", "[Other]\r\nx=1", "Audio", "False",
                  "[Other]\r\nx=1\r\n[SETTINGS]\r\nAudio=False\r\n"},
        WriteCase{"ByteOrderMarkKept", "\xEF\xBB\xBF[SETTINGS]\nAudio=True\n", "Audio", "False",
                  "\xEF\xBB\xBF[SETTINGS]\nAudio=False\n"},
        WriteCase{"OtherBytesUntouched",
                  "[Other]\n weird line \x01\xff\n;c\n[SETTINGS]\n Audio=True \t\nz = 9 \n",
                  "Audio", "False",
                  "[Other]\n weird line \x01\xff\n;c\n[SETTINGS]\nAudio=False\nz = 9 \n"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ProfileWriteFile, SameValueLeavesTheFileAlone) {
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    WriteBytes(file, "[SETTINGS]\nAudio=True\n");
    const ino_t inode = Inode(file);
    EXPECT_TRUE(WriteProfileString(file, "settings", "AUDIO", "True"));
    EXPECT_EQ(Inode(file), inode);
    EXPECT_EQ(ReadBytes(file), "[SETTINGS]\nAudio=True\n");
}

TEST(ProfileWriteFile, ReplacesTheFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    WriteBytes(file, "[SETTINGS]\nAudio=True\n");
    chmod(file.c_str(), 0600);
    const ino_t inode = Inode(file);
    EXPECT_TRUE(WriteProfileString(file, "SETTINGS", "Audio", "False"));
    EXPECT_NE(Inode(file), inode);
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Kestrel.ini"});
}

TEST(ProfileWriteFile, NewFileIsReadableByAll) {
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    const mode_t old = umask(077);
    EXPECT_TRUE(WriteProfileString(file, "SETTINGS", "Audio", "False"));
    umask(old);
    EXPECT_EQ(Mode(file), 0644u);
}

TEST(ProfileWriteFile, MissingFolderIsNotCreated) {
    TempDir dir;
    const std::string file = dir.File("Corvale/Kestrel.ini");
    EXPECT_FALSE(WriteProfileString(file, "SETTINGS", "Audio", "False"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Corvale"));
}

TEST(ProfileWriteFile, LineBreaksAreRefused) {
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    EXPECT_FALSE(WriteProfileString(file, "SETTINGS", "Audio", "x\n[Evil]"));
    EXPECT_FALSE(WriteProfileString(file, "SETTINGS", "Au\rdio", "x"));
    EXPECT_FALSE(WriteProfileString(file, "SET\nTINGS", "Audio", "x"));
    EXPECT_FALSE(WriteProfileString(file, "SETTINGS", "  ", "x"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Something planted at the path in a shared folder is never written through
// nor replaced.
class PlantedPath : public testing::Test {
  protected:
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    const std::string target = dir.File("target");

    void ExpectRefused() { EXPECT_FALSE(WriteProfileString(file, "SETTINGS", "Audio", "False")); }
};

TEST_F(PlantedPath, LinkToAnotherFile) {
    WriteBytes(target, "[SETTINGS]\nAudio=True\n");
    ASSERT_EQ(symlink(target.c_str(), file.c_str()), 0);
    ExpectRefused();
    EXPECT_EQ(ReadBytes(target), "[SETTINGS]\nAudio=True\n");
    EXPECT_TRUE(std::filesystem::is_symlink(file));
}

TEST_F(PlantedPath, LinkToNowhere) {
    ASSERT_EQ(symlink(target.c_str(), file.c_str()), 0);
    ExpectRefused();
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(std::filesystem::is_symlink(file));
}

TEST_F(PlantedPath, Folder) {
    std::filesystem::create_directory(file);
    ExpectRefused();
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST_F(PlantedPath, ReadOnlyFile) {
    WriteBytes(file, "[SETTINGS]\nAudio=True\n");
    chmod(file.c_str(), 0444);
    ExpectRefused();
    EXPECT_EQ(ReadBytes(file), "[SETTINGS]\nAudio=True\n");
}

TEST_F(PlantedPath, FileOfAnotherUser) {
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    WriteBytes(file, "[SETTINGS]\nAudio=True\n");
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    ExpectRefused();
    EXPECT_EQ(ReadBytes(file), "[SETTINGS]\nAudio=True\n");
}

// A writer killed at any moment leaves the old file or the new one, whole.
TEST(ProfileWriteFile, KilledWriterNeverLeavesATornFile) {
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    std::string filler;
    for (int i = 0; i < 20000; ++i)
        filler += "Key" + std::to_string(i) + "=some value to make the file large\n";
    const std::string a(2000, 'a'), b(2000, 'b');
    const std::string withA = "[SETTINGS]\nAudio=" + a + "\n" + filler;
    const std::string withB = "[SETTINGS]\nAudio=" + b + "\n" + filler;
    WriteBytes(file, withA);

    std::mt19937 random(7);
    for (int round = 0; round < 8; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                WriteProfileString(file, "SETTINGS", "Audio", i % 2 ? a : b);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 40));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string now = ReadBytes(file);
        EXPECT_TRUE(now == withA || now == withB) << "round " << round << ": " << now.size();
        // A killed writer may leave its unfinished temporary file; the next
        // round starts clean.
        for (const std::string& name : dir.Names()) {
            if (name != "Kestrel.ini")
                std::filesystem::remove(dir.Path() / name);
        }
    }
}

} // namespace
} // namespace kestrel
