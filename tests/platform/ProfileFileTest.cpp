// SPDX-License-Identifier: GPL-3.0-or-later
// Profile files: the reading rules, the exact bytes a write leaves, atomic
// replacement, and refusing to write through anything planted at the path.

#include "platform/ProfileFile.h"

#include "tests/platform/TempDir.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <random>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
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
        ReadCase{"CrOnlyLines", "[Other]\rK=x\r[SETTINGS]\rK=v\rL=w\r", "K", "v"},
        ReadCase{"MixedLineBreaks", "[SETTINGS]\r\nA=1\rK=v\nL=w", "K", "v"},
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

// Whatever is planted at the path instead of a plain file reads as a missing
// file, and is not even opened: opening a device can act on it, and a link
// could lead a game run by root to a file only root may read.
struct PlantedRead {
    const char* name;
    std::function<void(const std::string& file, const std::string& secret)> plant;
};

void PrintTo(const PlantedRead& c, std::ostream* os) {
    *os << c.name;
}

class PlantedForReading : public testing::TestWithParam<PlantedRead> {};

TEST_P(PlantedForReading, ReadsAsMissingWithoutBeingOpened) {
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    const std::string secret = dir.File("secret");
    WriteBytes(secret, "[SETTINGS]\nAudio=False\n");
    ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
    GetParam().plant(file, secret);

    // Every opening of what lies at the path, or of what a link there
    // leads to, would show up here.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, dir.Path().c_str(), IN_OPEN), 0);

    const ProfileText text = ProfileText::Read(file);
    EXPECT_EQ(text.Status(), ProfileStatus::NotRegularFile);
    EXPECT_EQ(text.Get("SETTINGS", "Audio", "True"), "True");

    alignas(inotify_event) char events[4096];
    const ssize_t n = read(watch, events, sizeof events);
    close(watch);
    EXPECT_LT(n, 0) << "something in the folder was opened";
}

INSTANTIATE_TEST_SUITE_P(
    Things, PlantedForReading,
    testing::Values(
        PlantedRead{"LinkToAnotherUsersFile",
                    [](const std::string& f, const std::string& secret) {
                        ASSERT_EQ(symlink(secret.c_str(), f.c_str()), 0);
                    }},
        PlantedRead{"LinkLoop",
                    [](const std::string& f, const std::string&) {
                        ASSERT_EQ(symlink(f.c_str(), f.c_str()), 0);
                    }},
        PlantedRead{"Pipe", [](const std::string& f,
                               const std::string&) { ASSERT_EQ(mkfifo(f.c_str(), 0666), 0); }},
        PlantedRead{"Socket",
                    [](const std::string& f, const std::string&) {
                        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
                        sockaddr_un addr{};
                        addr.sun_family = AF_UNIX;
                        f.copy(addr.sun_path, sizeof addr.sun_path - 1);
                        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
                        close(fd);
                    }},
        PlantedRead{"Folder", [](const std::string& f,
                                 const std::string&) { std::filesystem::create_directory(f); }},
        PlantedRead{"Device",
                    [](const std::string& f, const std::string& secret) {
                        // A node of the null device where root may make one;
                        // elsewhere a link to it, which must not be followed
                        // either.
                        if (mknod(f.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
                            ASSERT_EQ(symlink("/dev/null", f.c_str()), 0);
                        }
                        (void)secret;
                    }}),
    [](const auto& p) { return std::string(p.param.name); });

// A file that opens with a UTF-16 byte-order mark is text no line of which
// reads byte by byte: it reads as missing and says why, and a write leaves
// it exactly as it was rather than add lines of another encoding to it.
class Utf16File : public testing::TestWithParam<std::string> {};

TEST_P(Utf16File, IsNeitherReadNorWritten) {
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    std::string text = GetParam();
    for (const char c : std::string("[SETTINGS]\r\nAudio=False\r\n")) {
        // The ASCII text in the encoding the mark names.
        text += GetParam() == "\xFE\xFF" ? std::string{'\0', c} : std::string{c, '\0'};
    }
    WriteBytes(file, text);
    const ino_t inode = Inode(file);

    const ProfileText read = ProfileText::Read(file);
    EXPECT_EQ(read.Status(), ProfileStatus::Utf16Text);
    EXPECT_EQ(read.Get("SETTINGS", "Audio", "True"), "True");
    const ProfileEntry entry{"Audio", "True"};
    EXPECT_EQ(WriteProfileStrings(file, "SETTINGS", std::span(&entry, 1)),
              ProfileStatus::Utf16Text);
    EXPECT_EQ(ReadBytes(file), text);
    EXPECT_EQ(Inode(file), inode);
}

INSTANTIATE_TEST_SUITE_P(Marks, Utf16File,
                         testing::Values(std::string("\xFF\xFE"), std::string("\xFE\xFF")),
                         [](const auto& p) {
                             return std::string(p.param == "\xFF\xFE" ? "LittleEndian"
                                                                      : "BigEndian");
                         });

// The file's folder cannot be used: the reader and the writer say the same,
// true reason, whatever stands where the folder should be.
struct FolderCase {
    const char* name;
    std::function<void(const std::string& folder)> plant;
    ProfileStatus read;  // what reading the file says
    ProfileStatus write; // what a write says
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class UnusableFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(UnusableFolder, ReadAndWriteTellTheRealReason) {
    TempDir dir;
    const std::string folder = dir.File("Corvale");
    const std::string file = folder + "/Kestrel.ini";
    GetParam().plant(folder);
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, dir.Path().c_str(), IN_OPEN), 0);

    EXPECT_EQ(ProfileText::Read(file).Status(), GetParam().read);
    const ProfileEntry entry{"Audio", "False"};
    EXPECT_EQ(WriteProfileStrings(file, "SETTINGS", std::span(&entry, 1)), GetParam().write);

    alignas(inotify_event) char events[4096];
    const ssize_t n = read(watch, events, sizeof events);
    close(watch);
    EXPECT_LT(n, 0) << "what stands where the folder should be was opened";
}

INSTANTIATE_TEST_SUITE_P(
    Things, UnusableFolder,
    testing::Values(
        FolderCase{"Missing", [](const std::string&) {}, ProfileStatus::Missing,
                   ProfileStatus::NoFolder},
        FolderCase{"LinkToNothing",
                   [](const std::string& f) { ASSERT_EQ(symlink("nowhere", f.c_str()), 0); },
                   ProfileStatus::Missing, ProfileStatus::NoFolder},
        FolderCase{"PlainFile", [](const std::string& f) { WriteBytes(f, "[SETTINGS]\n"); },
                   ProfileStatus::FolderNotAFolder, ProfileStatus::FolderNotAFolder},
        FolderCase{"Pipe", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0666), 0); },
                   ProfileStatus::FolderNotAFolder, ProfileStatus::FolderNotAFolder},
        FolderCase{"LinkToTheNullDevice",
                   [](const std::string& f) { ASSERT_EQ(symlink("/dev/null", f.c_str()), 0); },
                   ProfileStatus::FolderNotAFolder, ProfileStatus::FolderNotAFolder},
        FolderCase{"LinkLoop",
                   [](const std::string& f) { ASSERT_EQ(symlink(f.c_str(), f.c_str()), 0); },
                   ProfileStatus::FolderLinkLoop, ProfileStatus::FolderLinkLoop},
        FolderCase{"LinksInACircle",
                   [](const std::string& f) {
                       ASSERT_EQ(symlink((f + "-b").c_str(), f.c_str()), 0);
                       ASSERT_EQ(symlink(f.c_str(), (f + "-b").c_str()), 0);
                   },
                   ProfileStatus::FolderLinkLoop, ProfileStatus::FolderLinkLoop}),
    [](const auto& p) { return std::string(p.param.name); });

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
        WriteCase{"ReplaceValueCrOnly", "[SETTINGS]\rAudio=True\rCardSpeed=1\r", "Audio", "False",
                  "[SETTINGS]\rAudio=False\rCardSpeed=1\r"},
        WriteCase{"AddKeyCrOnly", "[SETTINGS]\rAudio=True\r\r[Other]\r", "Flip", "False",
                  "[SETTINGS]\rAudio=True\rFlip=False\r\r[Other]\r"},
        // Before a blank LF line a lone CR would fuse with the LF into one
        // break: the new line ends as the line before it.
        WriteCase{"AddKeyCrOnlyBeforeABlankLfLine", "[SETTINGS]\rAudio=True\n\n[Other]\r", "Flip",
                  "False", "[SETTINGS]\rAudio=True\nFlip=False\n\n[Other]\r"},
        WriteCase{"AddSectionCrOnly", "[Other]\rx=1", "Audio", "False",
                  "[Other]\rx=1\r[SETTINGS]\rAudio=False\r"},
        WriteCase{"BlanksAtTheEdgesAreQuoted", "[SETTINGS]\n", "K", " a b ",
                  "[SETTINGS]\nK=\" a b \"\n"},
        WriteCase{"SurroundingQuotesAreQuoted", nullptr, "K", "'x'", "[SETTINGS]\nK=\"'x'\"\n"},
        WriteCase{"InnerQuotesAsTheyAre", nullptr, "K", "a\"b", "[SETTINGS]\nK=a\"b\n"},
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

// ---- Names and values that would not read back ------------------------------

struct RefusedCase {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
    ProfileStatus status;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(ProfileRefused, WritesNothingAndSaysWhy) {
    const RefusedCase& c = GetParam();
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    const ProfileEntry entries[] = {{"Audio", "False"}, {c.key, c.value}};
    EXPECT_EQ(WriteProfileStrings(file, c.section, entries), c.status);
    EXPECT_FALSE(std::filesystem::exists(file));
}

INSTANTIATE_TEST_SUITE_P(
    Names, ProfileRefused,
    testing::Values(
        RefusedCase{"SectionWithClosingBracket", "a]b", "K", "v", ProfileStatus::BadName},
        RefusedCase{"SectionWithNul", std::string("a\0b", 3), "K", "v", ProfileStatus::BadName},
        RefusedCase{"KeyLikeAComment", "S", ";K", "v", ProfileStatus::BadName},
        RefusedCase{"KeyLikeASection", "S", "[K]", "v", ProfileStatus::BadName},
        RefusedCase{"KeyWithEquals", "S", "K=L", "v", ProfileStatus::BadName},
        RefusedCase{"EmptyKey", "S", " ", "v", ProfileStatus::BadName},
        RefusedCase{"KeyWithNul", "S", std::string("K\0", 2), "v", ProfileStatus::BadName},
        RefusedCase{"ValueWithNul", "S", "K", std::string("a\0b", 3), ProfileStatus::BadValue},
        RefusedCase{"ValueTooLong", "S", "K", std::string(kProfileValueMax + 1, 'v'),
                    ProfileStatus::BadValue}),
    [](const auto& p) { return std::string(p.param.name); });

// A key given twice in one write is written once, where and as it was first
// given, with the last value; when that is the value its line already holds,
// the file is left alone.
TEST(ProfileWriteFile, KeyGivenTwiceIsWrittenOnceWithItsLastValue) {
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    WriteBytes(file, "[S]\n  k = b \n");
    const ino_t before = Inode(file);
    const ProfileEntry held[] = {{"k", "a"}, {"K", "b"}};
    EXPECT_EQ(WriteProfileStrings(file, "S", held), ProfileStatus::Ok);
    EXPECT_EQ(ReadBytes(file), "[S]\n  k = b \n");
    EXPECT_EQ(Inode(file), before);

    const ProfileEntry added[] = {{"j", "1"}, {"k", "c"}, {"J", "2"}};
    EXPECT_EQ(WriteProfileStrings(file, "S", added), ProfileStatus::Ok);
    EXPECT_EQ(ReadBytes(file), "[S]\nk=c\nj=2\n");
}

TEST(ProfileWriteFile, LongestValueReadsBackWhole) {
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    for (const std::string& value :
         {std::string(kProfileValueMax, 'v'), " " + std::string(kProfileValueMax - 1, 'v')}) {
        ASSERT_TRUE(WriteProfileString(file, "SETTINGS", "K", value));
        EXPECT_EQ(ReadProfileString(file, "SETTINGS", "K", ""), value);
    }
}

// ---- Several keys in one step --------------------------------------------------

TEST(ProfileWriteFile, SeveralKeysGoInOneReplacement) {
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    WriteBytes(file, "; kept\n[SETTINGS]\nCardSpeed=1\n");
    const ino_t inode = Inode(file);
    const ProfileEntry entries[] = {{"Audio", "False"}, {"CardSpeed", "2"}, {"Flip", "True"}};
    EXPECT_EQ(WriteProfileStrings(file, "SETTINGS", entries), ProfileStatus::Ok);
    EXPECT_EQ(ReadBytes(file), "; kept\n[SETTINGS]\nCardSpeed=2\nAudio=False\nFlip=True\n");
    EXPECT_NE(Inode(file), inode);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Kestrel.ini"});
}

// A save killed at any moment leaves all of its keys or none of them.
TEST(ProfileWriteFile, KilledSaveOfSeveralKeysIsAllOrNothing) {
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    const std::string first = "[SETTINGS]\nAudio=True\nCardSpeed=1\nFlip=True\n";
    const std::string second = "[SETTINGS]\nAudio=False\nCardSpeed=2\nFlip=False\n";
    WriteBytes(file, first);
    const ProfileEntry toSecond[] = {{"Audio", "False"}, {"CardSpeed", "2"}, {"Flip", "False"}};
    const ProfileEntry toFirst[] = {{"Audio", "True"}, {"CardSpeed", "1"}, {"Flip", "True"}};

    std::mt19937 random(11);
    for (int round = 0; round < 8; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                WriteProfileStrings(file, "SETTINGS", i % 2 ? toFirst : toSecond);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 40));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string now = ReadBytes(file);
        EXPECT_TRUE(now == first || now == second) << "round " << round << ": " << now;
        // Anything left beside the file is a recognisable save file of ours,
        // and the next start clears it away.
        RemoveStaleSaveFiles(file);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"Kestrel.ini"}) << "round " << round;
    }
}

TEST(ProfileWriteFile, StaleSaveFilesOfThisUserAreRemovedOthersKept) {
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    WriteBytes(file, "[SETTINGS]\n");
    WriteBytes(dir.File(".Kestrel.ini.kestrel-save-a1B2c3"), "left by a killed save");
    WriteBytes(dir.File(".Kestrel.ini.backup"), "someone's own copy");
    WriteBytes(dir.File(".Other.ini.kestrel-save-a1B2c3"), "another file's");
    std::filesystem::create_directory(dir.Path() / ".Kestrel.ini.kestrel-save-dir000");
    std::vector<std::string> kept = {".Kestrel.ini.backup", ".Kestrel.ini.kestrel-save-dir000",
                                     ".Other.ini.kestrel-save-a1B2c3", "Kestrel.ini"};
    if (geteuid() == 0) {
        const std::string theirs = dir.File(".Kestrel.ini.kestrel-save-zzzzzz");
        WriteBytes(theirs, "another user's save in progress");
        ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
        kept.push_back(".Kestrel.ini.kestrel-save-zzzzzz");
    }
    std::sort(kept.begin(), kept.end());

    EXPECT_EQ(RemoveStaleSaveFiles(file), 1);
    EXPECT_EQ(dir.Names(), kept);
}

// ---- Files too large to be settings -------------------------------------------

TEST(ProfileLimits, FileOverTheLimitReadsAsMissingAndIsNotReplaced) {
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    const std::string head = "[SETTINGS]\nAudio=False\n";
    WriteBytes(file, head + std::string(kProfileFileMax - head.size(), '\n'));
    EXPECT_EQ(ProfileText::Read(file).Status(), ProfileStatus::Ok);
    EXPECT_EQ(ReadProfileString(file, "SETTINGS", "Audio", "True"), "False");

    WriteBytes(file, head + std::string(kProfileFileMax - head.size() + 1, '\n'));
    const ProfileText big = ProfileText::Read(file);
    EXPECT_EQ(big.Status(), ProfileStatus::TooLarge);
    EXPECT_EQ(big.Get("SETTINGS", "Audio", "True"), "True");
    const ProfileEntry entry{"CardSpeed", "2"};
    EXPECT_EQ(WriteProfileStrings(file, "SETTINGS", std::span(&entry, 1)), ProfileStatus::TooLarge);
    EXPECT_EQ(std::filesystem::file_size(file), kProfileFileMax + 1);
}

// A sparse file of 100 MB: refused by its size before any of it is read.
TEST(ProfileLimits, HugeFileIsRefusedByItsSize) {
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    WriteBytes(file, "[SETTINGS]\nAudio=False\n");
    std::filesystem::resize_file(file, 100u * 1024 * 1024);
    EXPECT_EQ(ProfileText::Read(file).Status(), ProfileStatus::TooLarge);
}

// A file the reader still takes, exactly at the limit: a save that would push
// it past the limit is refused and leaves it as it was, readable; a save that
// keeps within it goes through.
TEST(ProfileLimits, SaveThatWouldPassTheLimitIsRefusedAndTheFileStaysReadable) {
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    const std::string head = "[SETTINGS]\nAudio=False\n;";
    std::string text = head + std::string(kProfileFileMax - head.size() - 1, 'x') + "\n";
    ASSERT_EQ(text.size(), kProfileFileMax);
    WriteBytes(file, text);
    const ino_t before = Inode(file);

    const ProfileEntry added{"CardSpeed", "2"};
    EXPECT_EQ(WriteProfileStrings(file, "SETTINGS", std::span(&added, 1)),
              ProfileStatus::WouldBeTooLarge);
    EXPECT_EQ(Inode(file), before);
    EXPECT_EQ(ReadBytes(file), text);
    EXPECT_EQ(ProfileText::Read(file).Get("SETTINGS", "Audio", "True"), "False");

    // The same length in place of the old value fits.
    const ProfileEntry replaced{"Audio", "Fals"};
    EXPECT_EQ(WriteProfileStrings(file, "SETTINGS", std::span(&replaced, 1)), ProfileStatus::Ok);
    EXPECT_EQ(ProfileText::Read(file).Get("SETTINGS", "Audio", ""), "Fals");
    EXPECT_EQ(std::filesystem::file_size(file), kProfileFileMax - 1);
}

// ---- One file shared by every user ---------------------------------------------

// Runs `work` in a child process under user and group `id`; its exit status.
int AsUser(uid_t id, const std::function<int()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0)
            _exit(100);
        umask(022); // a usual user's mask: the shared file must not depend on it
        _exit(work());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

int SaveAs(uid_t id, const std::string& file, const std::string& key, const std::string& value) {
    return AsUser(id, [&] {
        const ProfileEntry entry{key, value};
        return static_cast<int>(WriteProfileStrings(file, "SETTINGS", std::span(&entry, 1), 0666));
    });
}

class SharedFile : public testing::Test {
  protected:
    void SetUp() override {
        if (geteuid() != 0)
            GTEST_SKIP() << "acting as several users needs root";
        // The settings folder as installed: every user may create and replace
        // files in it.
        ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
    }
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
    static constexpr uid_t kFirst = 40001;
    static constexpr uid_t kSecond = 40002;
};

TEST_F(SharedFile, EveryUsersChangesReachTheOneFile) {
    ASSERT_EQ(SaveAs(kFirst, file, "Audio", "False"), 0);
    EXPECT_EQ(Mode(file), 0666u);
    ASSERT_EQ(SaveAs(kSecond, file, "CardSpeed", "2"), 0);
    ASSERT_EQ(SaveAs(kFirst, file, "Flip", "False"), 0);
    EXPECT_EQ(ReadBytes(file), "[SETTINGS]\nAudio=False\nCardSpeed=2\nFlip=False\n");
    EXPECT_EQ(Mode(file), 0666u);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Kestrel.ini"});
}

TEST_F(SharedFile, AnotherUsersLinkIsNeverWrittenThrough) {
    const std::string target = dir.File("target");
    WriteBytes(target, "[SETTINGS]\nAudio=True\n");
    ASSERT_EQ(chmod(target.c_str(), 0666), 0);
    ASSERT_EQ(symlink(target.c_str(), file.c_str()), 0);
    ASSERT_EQ(lchown(file.c_str(), kFirst, kFirst), 0);
    EXPECT_EQ(SaveAs(kSecond, file, "Audio", "False"),
              static_cast<int>(ProfileStatus::NotRegularFile));
    EXPECT_EQ(ReadBytes(target), "[SETTINGS]\nAudio=True\n");
}

// Any user may put a file at the path of the shared file, with any mode;
// whoever saves next replaces it, root included. The saved file keeps the
// planted bytes and who may read and write it, and nothing more: a program
// planted set-user-id must not come back as root's.
struct PlantedModeCase {
    const char* name;
    mode_t planted;
    mode_t saved;
};

void PrintTo(const PlantedModeCase& c, std::ostream* os) {
    *os << c.name;
}

class ModePlantedByAnotherUser : public testing::TestWithParam<PlantedModeCase> {
  protected:
    void SetUp() override {
        if (geteuid() != 0)
            GTEST_SKIP() << "acting as several users needs root";
        ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
    }
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
};

TEST_P(ModePlantedByAnotherUser, SaveByRootKeepsOnlyTheReadAndWriteBits) {
    const PlantedModeCase& c = GetParam();
    // An executable with the settings at its end, as a reader would take it.
    const std::string planted = std::string("\x7f"
                                            "ELF\x02\x01\x01\0\0\0",
                                            10) +
                                "#!/bin/sh\nexec /bin/sh\n[SETTINGS]\nAudio=True\n";
    ASSERT_EQ(AsUser(40001,
                     [&] {
                         WriteBytes(file, planted);
                         return chmod(file.c_str(), c.planted) == 0 ? 0 : 1;
                     }),
              0);
    struct stat st {};
    ASSERT_EQ(lstat(file.c_str(), &st), 0);
    ASSERT_EQ(st.st_mode & 07777, c.planted) << "the other user could not plant the mode";

    const ProfileEntry entry{"CardSpeed", "2"};
    ASSERT_EQ(WriteProfileStrings(file, "SETTINGS", std::span(&entry, 1)), ProfileStatus::Ok);
    ASSERT_EQ(lstat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 07777, c.saved);
    EXPECT_EQ(ReadBytes(file), planted + "CardSpeed=2\n");
}

INSTANTIATE_TEST_SUITE_P(Modes, ModePlantedByAnotherUser,
                         testing::Values(PlantedModeCase{"SetIdsAndExecuteForAll", 06777, 0666},
                                         PlantedModeCase{"SetUserIdProgram", 04755, 0644},
                                         PlantedModeCase{"SetGroupIdProgram", 02750, 0640},
                                         PlantedModeCase{"Sticky", 01666, 0666},
                                         PlantedModeCase{"OwnerOnly", 0600, 0600},
                                         PlantedModeCase{"ReadableByAllWritableByOwner", 0644,
                                                         0644}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SharedFile, FileNoUserMayWriteStaysAsItIs) {
    ASSERT_EQ(SaveAs(kFirst, file, "Audio", "False"), 0);
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    EXPECT_EQ(SaveAs(kSecond, file, "Audio", "True"), static_cast<int>(ProfileStatus::ReadOnly));
    EXPECT_EQ(ReadBytes(file), "[SETTINGS]\nAudio=False\n");
}

// Holds the writers' lock on `folder` as user `id` in a child process for
// `how long`. Returns the child once it holds the lock.
pid_t HoldFolderLockAs(uid_t id, const std::string& folder, std::chrono::milliseconds howLong) {
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        if (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0)
            _exit(100);
        const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        const char ok = fd >= 0 && flock(fd, LOCK_EX) == 0 ? '1' : '0';
        (void)!write(ready[1], &ok, 1);
        std::this_thread::sleep_for(howLong);
        _exit(0);
    }
    close(ready[1]);
    char ok = '0';
    const bool told = read(ready[0], &ok, 1) == 1 && ok == '1';
    close(ready[0]);
    return told ? child : -1;
}

// Two users save at the same moment while a third holds the folder's lock
// for writers, for a short while or for longer than a save waits. No change
// is ever lost without a word: a save either reaches the file or says that
// it could not be made, and a save never goes ahead without the lock.
struct LockHolderCase {
    const char* name;
    std::chrono::milliseconds held; // how long the third user keeps the lock
    ProfileStatus expected;
};

void PrintTo(const LockHolderCase& c, std::ostream* os) {
    *os << c.name;
}

class ThirdUserHoldsTheLock : public testing::TestWithParam<LockHolderCase> {
  protected:
    void SetUp() override {
        if (geteuid() != 0)
            GTEST_SKIP() << "acting as several users needs root";
        ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
    }
    TempDir dir;
    const std::string file = dir.File("Kestrel.ini");
};

TEST_P(ThirdUserHoldsTheLock, NoSaveGoesAheadWithoutIt) {
    const LockHolderCase& c = GetParam();
    WriteBytes(file, "[SETTINGS]\nFlip=True\n");
    ASSERT_EQ(chmod(file.c_str(), 0666), 0);
    const pid_t holder = HoldFolderLockAs(40003, dir.Path().string(), c.held);
    ASSERT_GT(holder, 0);

    int first = -1, second = -1;
    std::thread a([&] { first = SaveAs(40001, file, "Audio", "False"); });
    std::thread b([&] { second = SaveAs(40002, file, "CardSpeed", "2"); });
    a.join();
    b.join();
    waitpid(holder, nullptr, 0);

    EXPECT_EQ(first, static_cast<int>(c.expected));
    EXPECT_EQ(second, static_cast<int>(c.expected));
    if (c.expected == ProfileStatus::Ok)
        EXPECT_EQ(ProfileText::Read(file).Get("SETTINGS", "Audio", "") +
                      ProfileText::Read(file).Get("SETTINGS", "CardSpeed", ""),
                  "False2");
    else
        EXPECT_EQ(ReadBytes(file), "[SETTINGS]\nFlip=True\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Kestrel.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Holders, ThirdUserHoldsTheLock,
    testing::Values(LockHolderCase{"BrieflyBothSavesLand", std::chrono::milliseconds(500),
                                   ProfileStatus::Ok},
                    LockHolderCase{"TooLongBothSavesSaySo", std::chrono::milliseconds(4500),
                                   ProfileStatus::LockHeld}),
    [](const auto& p) { return std::string(p.param.name); });

// On a file system mounted read-only the save says that, not that the file
// is read-only for this user.
TEST(ProfileWriteFile, ReadOnlyMountIsToldAsSuch) {
    TempDir dir;
    const std::string folder = dir.File("mounted");
    std::filesystem::create_directory(folder);
    if (mount("kestrel-test", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "mounting needs root and a system that allows it";
    const std::string file = folder + "/Kestrel.ini";
    WriteBytes(file, "[SETTINGS]\nAudio=True\n");
    chmod(file.c_str(), 0666);
    ASSERT_EQ(mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    const ProfileEntry entry{"Audio", "False"};
    const ProfileStatus status = WriteProfileStrings(file, "SETTINGS", std::span(&entry, 1));
    EXPECT_EQ(ReadBytes(file), "[SETTINGS]\nAudio=True\n");
    umount(folder.c_str());
    EXPECT_EQ(status, ProfileStatus::ReadOnlyFileSystem);
    EXPECT_STREQ(DescribeProfileStatus(status), "the file system holding it is mounted read-only");
}

// A sticky folder lets no user replace another's file: the save is refused
// and says so, and the file stays whole.
TEST_F(SharedFile, StickyFolderRefusesAndSaysSo) {
    ASSERT_EQ(SaveAs(kFirst, file, "Audio", "False"), 0);
    ASSERT_EQ(chmod(dir.Path().c_str(), 01777), 0);
    EXPECT_EQ(SaveAs(kSecond, file, "Audio", "True"),
              static_cast<int>(ProfileStatus::FolderRefused));
    EXPECT_EQ(ReadBytes(file), "[SETTINGS]\nAudio=False\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Kestrel.ini"});
}

} // namespace
} // namespace kestrel
