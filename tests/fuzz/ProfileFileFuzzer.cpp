// Fuzzing the settings-file reader and writer: any file text, any section,
// key and value, and anything planted at the path, checked against the
// promises of the profile-file layer:
//
// - a lookup never gives more than kProfileValueMax bytes nor a NUL byte;
// - a write that succeeds reads back: every key gives the value written last
//   for it, every other key of the file reads as before;
// - every byte outside the written lines is kept, in order; new lines use the
//   file's own line break; a replaced file keeps its mode;
// - a write that changes nothing leaves the file itself alone;
// - nothing is ever written through a link, into a folder, a pipe, a file
//   nobody may write or a missing folder, and a refused write (a name or
//   value that would not read back) leaves the path exactly as it was;
// - no temporary file is left behind;
// - removing stale save files takes exactly this user's regular files named
//   like one and nothing else, and follows no link.
//
// The input: one byte saying what lies at the path and what to do, then
// fields separated by the byte 0x1E: the file's text, the section, then
// key, value, key, value... (see README.md beside this file).

#include "platform/ProfileFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kestrel::ProfileEntry;
using kestrel::ProfileStatus;
using kestrel::ProfileText;

[[noreturn]] void Broken(const char* what, int line, const std::string& detail) {
    std::fprintf(stderr, "profile file: broken at line %d: %s\n%s\n", line, what, detail.c_str());
    std::abort();
}

#define EXPECT_THAT(condition, detail)                                                             \
    do {                                                                                           \
        if (!(condition))                                                                          \
            Broken(#condition, __LINE__, (detail));                                                \
    } while (0)

// ---- what lies at the path -------------------------------------------------------

enum class Planted : uint8_t {
    File,          // the text in a regular file
    Nothing,       // no file
    LinkToFile,    // a link to a regular file elsewhere holding the text
    Folder,        // a folder
    ReadOnlyFile,  // the text in a file nobody may write
    Pipe,          // a named pipe
    DanglingLink,  // a link to nowhere
    MissingFolder, // the folder itself is missing
};

struct Input {
    Planted planted = Planted::File;
    bool oneValue = false;       // WriteProfileString instead of WriteProfileStrings
    bool staleSaveFiles = false; // plant save-file names and remove the stale ones
    std::string text;            // the file's text
    std::string section;         // the section written
    std::vector<ProfileEntry> entries;
};

std::vector<std::string> Fields(std::string_view data) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (true) {
        const std::size_t sep = data.find('\x1e', at);
        fields.emplace_back(data.substr(at, sep == std::string_view::npos ? sep : sep - at));
        if (sep == std::string_view::npos)
            return fields;
        at = sep + 1;
    }
}

Input Decode(const uint8_t* data, std::size_t size) {
    Input in;
    if (size == 0)
        return in;
    in.planted = static_cast<Planted>(data[0] & 7);
    in.oneValue = (data[0] & 8) != 0;
    in.staleSaveFiles = (data[0] & 16) != 0;
    const std::vector<std::string> fields =
        Fields(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    in.text = fields[0];
    if (fields.size() > 1)
        in.section = fields[1];
    for (std::size_t k = 2; k < fields.size(); k += 2)
        in.entries.push_back({fields[k], k + 1 < fields.size() ? fields[k + 1] : std::string()});
    return in;
}

// ---- the files -------------------------------------------------------------------

// A private folder for the whole run, in memory where the system has one.
const fs::path& WorkFolder() {
    static const fs::path folder = [] {
        std::error_code error;
        fs::path base = "/dev/shm";
        if (!fs::is_directory(base, error) || access(base.c_str(), W_OK) != 0)
            base = fs::temp_directory_path();
        std::string pattern = (base / "kestrel-fuzz-profile-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(WorkFolder(), ignored);
        });
        return fs::path(pattern);
    }();
    return folder;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::string& bytes, mode_t mode) {
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    chmod(file.c_str(), mode);
}

// Everything lstat says about a path that a write could change.
struct Seen {
    bool present = false;
    struct stat st {};
    std::string bytes; // of a regular file
    bool operator==(const Seen& o) const {
        if (present != o.present)
            return false;
        return !present || (st.st_ino == o.st.st_ino && st.st_dev == o.st.st_dev &&
                            st.st_mode == o.st.st_mode && st.st_size == o.st.st_size &&
                            st.st_mtim.tv_sec == o.st.st_mtim.tv_sec &&
                            st.st_mtim.tv_nsec == o.st.st_mtim.tv_nsec && bytes == o.bytes);
    }
};

Seen Look(const fs::path& path) {
    Seen seen;
    seen.present = lstat(path.c_str(), &seen.st) == 0;
    if (seen.present && S_ISREG(seen.st.st_mode))
        seen.bytes = ReadAll(path);
    return seen;
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

// ---- names as the reader sees them ---------------------------------------------------

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    a = Trim(a);
    b = Trim(b);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

bool HasBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Whether a write of these names and values is one the layer promises to
// make: every one reads back.
bool Writable(std::string_view section, const std::vector<ProfileEntry>& entries) {
    section = Trim(section);
    if (HasBreakOrNul(section) || section.find(']') != std::string_view::npos)
        return false;
    for (const ProfileEntry& e : entries) {
        const std::string_view key = Trim(e.key);
        if (key.empty() || key.front() == ';' || key.front() == '[' ||
            key.find('=') != std::string_view::npos || HasBreakOrNul(key))
            return false;
        if (HasBreakOrNul(e.value) || e.value.size() > kestrel::kProfileValueMax)
            return false;
    }
    return true;
}

// ---- lines -------------------------------------------------------------------------

struct TextLine {
    std::string_view text;
    std::string_view lineBreak; // "", "\n", "\r\n" or "\r"
};

std::vector<TextLine> Lines(std::string_view s) {
    std::vector<TextLine> lines;
    std::size_t at = 0;
    while (at < s.size()) {
        const std::size_t brk = s.find_first_of("\r\n", at);
        if (brk == std::string_view::npos) {
            lines.push_back({s.substr(at), {}});
            break;
        }
        const std::size_t len = s[brk] == '\r' && brk + 1 < s.size() && s[brk + 1] == '\n' ? 2 : 1;
        lines.push_back({s.substr(at, brk - at), s.substr(brk, len)});
        at = brk + len;
    }
    return lines;
}

// The name of a "name=value" line, or nothing.
std::string_view KeyOfLine(std::string_view text) {
    const std::string_view body = Trim(text);
    if (body.empty() || body.front() == '[' || body.front() == ';')
        return {};
    const std::size_t eq = body.find('=');
    return eq == std::string_view::npos ? std::string_view() : Trim(body.substr(0, eq));
}

bool IsWrittenKeyLine(std::string_view text, const std::vector<ProfileEntry>& entries) {
    const std::string_view key = KeyOfLine(text);
    if (key.empty())
        return false;
    for (const ProfileEntry& e : entries) {
        if (SameName(key, e.key))
            return true;
    }
    return false;
}

std::string Show(std::string_view s) {
    std::string out;
    for (const char c : s) {
        if (c >= 32 && c < 127) {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
            out += hex;
        }
    }
    return out;
}

// The new text is the old one with some written-key lines rewritten and new
// lines (written keys, the section's header) put in; every other byte is
// kept in order. The old last line may gain a line break.
void CheckOnlyWrittenLinesChanged(const std::string& before, const std::string& after,
                                  std::string_view section,
                                  const std::vector<ProfileEntry>& entries) {
    const std::vector<TextLine> old = Lines(before);
    const std::vector<TextLine> now = Lines(after);
    const std::string_view eol = old.empty() || old.front().lineBreak.empty()
                                     ? std::string_view("\n")
                                     : old.front().lineBreak;
    const std::string header = "[" + std::string(Trim(section)) + "]";
    const std::string detail = "before: " + Show(before) + "\nafter:  " + Show(after);
    std::size_t i = 0;
    std::string_view previousBreak;
    for (const TextLine& n : now) {
        const std::string_view brokenBy = previousBreak;
        previousBreak = n.lineBreak;
        const bool lastWithoutBreak = i + 1 == old.size() && old[i].lineBreak.empty();
        if (i < old.size() && n.text == old[i].text &&
            (n.lineBreak == old[i].lineBreak || (lastWithoutBreak && n.lineBreak == eol))) {
            ++i; // kept (the last line perhaps with a break added)
            continue;
        }
        if (i < old.size() &&
            (n.lineBreak == old[i].lineBreak || (lastWithoutBreak && n.lineBreak == eol)) &&
            IsWrittenKeyLine(old[i].text, entries)) {
            // Rewritten in place: the key as the file spelled it.
            const std::string spelled = std::string(KeyOfLine(old[i].text)) + "=";
            EXPECT_THAT(n.text.substr(0, spelled.size()) == spelled, detail);
            ++i;
            continue;
        }
        // Put in: a written key or the section's header, with the file's
        // break; but a lone CR just before a line feed would fuse with it,
        // so there the new line ends as the line before it.
        EXPECT_THAT(IsWrittenKeyLine(n.text, entries) || n.text == header, detail);
        const bool beforeLineFeed =
            i < old.size() && old[i].text.empty() && old[i].lineBreak == "\n";
        EXPECT_THAT(n.lineBreak == eol ||
                        (eol == "\r" && beforeLineFeed && n.lineBreak == brokenBy),
                    detail);
    }
    EXPECT_THAT(i == old.size(), detail);
}

// Section and key names to look up: every pair the old text seems to hold,
// the written keys in every section, and a key nobody wrote.
std::vector<std::pair<std::string, std::string>>
Probes(std::string_view text, std::string_view section, const std::vector<ProfileEntry>& entries) {
    std::vector<std::pair<std::string, std::string>> probes;
    std::set<std::string> sections = {std::string(section)};
    std::string current;
    for (const TextLine& line : Lines(text)) {
        const std::string_view body = Trim(line.text);
        if (!body.empty() && body.front() == '[') {
            const std::size_t close = body.find(']');
            if (close != std::string_view::npos) {
                current = std::string(body.substr(1, close - 1));
                sections.insert(current);
            }
        } else if (const std::string_view key = KeyOfLine(line.text); !key.empty()) {
            probes.emplace_back(current, std::string(key));
        }
    }
    for (const std::string& s : sections) {
        probes.emplace_back(s, "NoSuchKey");
        for (const ProfileEntry& e : entries)
            probes.emplace_back(s, e.key);
    }
    return probes;
}

void CheckLookup(const std::string& value, const std::string& detail) {
    EXPECT_THAT(value.size() <= kestrel::kProfileValueMax, detail);
    EXPECT_THAT(value.find('\0') == std::string::npos, detail);
}

// ---- one run -----------------------------------------------------------------------------

struct Paths {
    fs::path folder;    // the shared settings folder
    fs::path file;      // the settings file in it
    fs::path elsewhere; // a file outside the folder that links point at
};

Paths Prepare(const Input& in) {
    const fs::path& work = WorkFolder();
    Paths p{work / "shared", work / "shared" / "Kestrel.ini", work / "elsewhere.ini"};
    std::error_code ignored;
    fs::remove_all(p.folder, ignored);
    fs::remove(p.elsewhere, ignored);
    if (in.planted == Planted::MissingFolder)
        return p;
    fs::create_directory(p.folder);
    chmod(p.folder.c_str(), 0755);
    switch (in.planted) {
    case Planted::File:
        WriteAll(p.file, in.text, 0640);
        break;
    case Planted::ReadOnlyFile:
        WriteAll(p.file, in.text, 0444);
        break;
    case Planted::LinkToFile:
        WriteAll(p.elsewhere, in.text, 0666);
        fs::create_symlink(p.elsewhere, p.file);
        break;
    case Planted::DanglingLink:
        fs::create_symlink(p.elsewhere, p.file);
        break;
    case Planted::Folder:
        fs::create_directory(p.file);
        break;
    case Planted::Pipe:
        mkfifo(p.file.c_str(), 0666);
        break;
    case Planted::Nothing:
    case Planted::MissingFolder:
        break;
    }
    return p;
}

void FuzzWrite(const Input& in) {
    const Paths p = Prepare(in);
    const Seen before = Look(p.file);
    const Seen elsewhereBefore = Look(p.elsewhere);
    const std::set<std::string> namesBefore = Names(p.folder);
    const ProfileText oldProfile = ProfileText::Read(p.file.string());

    std::vector<ProfileEntry> entries = in.entries;
    if (in.oneValue)
        entries.resize(std::min<std::size_t>(entries.size(), 1));
    if (in.oneValue && entries.empty())
        entries.push_back({"Audio", "True"});
    const auto probes = Probes(before.bytes, in.section, entries);

    // Lookups in the file as it stands, including a default with blanks.
    for (const auto& [section, key] : probes)
        CheckLookup(oldProfile.Get(section, key, "fallback \t "), Show(section) + " " + Show(key));
    if (oldProfile.Status() != ProfileStatus::Ok)
        EXPECT_THAT(oldProfile.Get(in.section, "NoSuchKey", "fallback \t ") == "fallback", "");
    // Nothing is read through a link, a folder or a pipe.
    if (in.planted == Planted::LinkToFile || in.planted == Planted::DanglingLink ||
        in.planted == Planted::Folder || in.planted == Planted::Pipe)
        EXPECT_THAT(oldProfile.Status() == ProfileStatus::NotRegularFile, "read through a link");

    const mode_t newFileMode = 0666;
    ProfileStatus status = ProfileStatus::Ok;
    if (in.oneValue) {
        const bool done = kestrel::WriteProfileString(p.file.string(), in.section, entries[0].key,
                                                      entries[0].value);
        status = done ? ProfileStatus::Ok : ProfileStatus::WriteFailed;
    } else {
        status = kestrel::WriteProfileStrings(p.file.string(), in.section, entries, newFileMode);
    }

    const std::string detail = "status: " + std::string(kestrel::DescribeProfileStatus(status)) +
                               "\nsection: " + Show(in.section) + "\ntext: " + Show(in.text);
    // Whatever happened, the file outside the folder is as it was and no
    // temporary file is left.
    EXPECT_THAT(Look(p.elsewhere) == elsewhereBefore, detail);
    EXPECT_THAT(Names(p.folder) == namesBefore || (!before.present && status == ProfileStatus::Ok),
                detail);

    const bool writable = Writable(in.section, entries);
    const bool regularOrNone = in.planted == Planted::File || in.planted == Planted::Nothing;
    if (!writable || !regularOrNone) {
        EXPECT_THAT(status != ProfileStatus::Ok, detail);
        EXPECT_THAT(Look(p.file) == before, detail);
        if (!in.oneValue && !writable)
            EXPECT_THAT(status == ProfileStatus::BadName || status == ProfileStatus::BadValue,
                        detail);
        if (!in.oneValue && writable) {
            const ProfileStatus expected =
                in.planted == Planted::ReadOnlyFile    ? ProfileStatus::ReadOnly
                : in.planted == Planted::MissingFolder ? ProfileStatus::NoFolder
                                                       : ProfileStatus::NotRegularFile;
            EXPECT_THAT(status == expected, detail);
        }
        return;
    }
    EXPECT_THAT(status == ProfileStatus::Ok, detail);
    if (entries.empty()) { // nothing to write: no file made, none replaced
        EXPECT_THAT(Look(p.file) == before, detail);
        return;
    }

    const Seen after = Look(p.file);
    EXPECT_THAT(after.present && S_ISREG(after.st.st_mode), detail);
    EXPECT_THAT(Names(p.folder) == std::set<std::string>{"Kestrel.ini"}, detail);
    const mode_t expectedMode =
        before.present ? (before.st.st_mode & 07777) : (in.oneValue ? 0644 : newFileMode);
    EXPECT_THAT((after.st.st_mode & 07777) == expectedMode, detail);
    if (after.bytes == before.bytes)
        EXPECT_THAT(after == before, detail); // nothing to change: not replaced
    CheckOnlyWrittenLinesChanged(before.bytes, after.bytes, in.section, entries);

    // Every key reads back as written last; every other key as before.
    const ProfileText newProfile = ProfileText::Read(p.file.string());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        std::string expected = entries[k].value;
        for (std::size_t later = k + 1; later < entries.size(); ++later) {
            if (SameName(entries[later].key, entries[k].key))
                expected = entries[later].value;
        }
        EXPECT_THAT(newProfile.Get(in.section, entries[k].key, "?") == expected,
                    detail + "\nkey: " + Show(entries[k].key) + "\nafter: " + Show(after.bytes));
    }
    for (const auto& [section, key] : probes) {
        bool written = false;
        for (const ProfileEntry& e : entries)
            written = written || (SameName(section, in.section) && SameName(key, e.key));
        if (written)
            continue;
        EXPECT_THAT(newProfile.Get(section, key, "fallback") ==
                        oldProfile.Get(section, key, "fallback"),
                    detail + "\nprobe: " + Show(section) + " / " + Show(key) +
                        "\nafter: " + Show(after.bytes));
    }
}

// Save-file names planted beside the settings file: regular files (every
// other name a link to the file outside instead) and one folder named like a
// save file. Exactly the regular files named like a save file go.
void FuzzStaleSaveFiles(const Input& in) {
    Input planted = in;
    planted.planted = Planted::File;
    const Paths p = Prepare(planted);
    WriteAll(p.elsewhere, "outside", 0644);
    const std::string prefix = ".Kestrel.ini.kestrel-save-";
    const fs::path folderLike = p.folder / (prefix + "FOLDER");
    fs::create_directory(folderLike);

    std::vector<std::string> names = {in.section};
    for (const ProfileEntry& e : in.entries) {
        names.push_back(e.key);
        names.push_back(e.value);
    }
    std::set<std::string> expectedLeft = Names(p.folder);
    std::set<std::string> taken = expectedLeft;
    int expectedRemoved = 0;
    bool asLink = false;
    for (std::string name : names) {
        // Short names become save-file names; longer ones are taken as they are.
        if (name.size() <= 8)
            name = prefix + name;
        const bool usable = !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
                            name.find('/') == std::string::npos &&
                            name.find('\0') == std::string::npos && taken.insert(name).second;
        if (!usable)
            continue;
        const fs::path path = p.folder / name;
        asLink = !asLink;
        std::error_code error;
        if (asLink)
            fs::create_symlink(p.elsewhere, path, error);
        else
            WriteAll(path, "stale", 0600);
        if (!fs::exists(fs::symlink_status(path)))
            continue;
        const bool goes = !asLink && name.size() == prefix.size() + 6 &&
                          name.compare(0, prefix.size(), prefix) == 0;
        if (goes)
            ++expectedRemoved;
        else
            expectedLeft.insert(name);
    }
    const int removed = kestrel::RemoveStaleSaveFiles(p.file.string());
    EXPECT_THAT(removed == expectedRemoved, "removed " + std::to_string(removed));
    EXPECT_THAT(Names(p.folder) == expectedLeft, "");
    EXPECT_THAT(ReadAll(p.elsewhere) == "outside", "");
    EXPECT_THAT(ReadAll(p.file) == in.text, "");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const Input in = Decode(data, size);
    if (in.staleSaveFiles)
        FuzzStaleSaveFiles(in);
    else
        FuzzWrite(in);
    return 0;
}
