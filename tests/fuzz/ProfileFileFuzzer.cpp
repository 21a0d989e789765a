// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzing the settings-file reader and writer: any file text, any section,
// key and value, and anything planted at the path, held against a model of
// the layer's rules that shares no code with it (ProfileFileModel.h):
//
// - the reader says what lies at the path: Ok for a regular file, Missing for
//   nothing, NotRegularFile for a link, folder or pipe (never followed nor
//   read), TooLarge for a file over kProfileFileMax, Utf16Text for a file
//   that opens with a UTF-16 byte-order mark (which is never written either);
// - every lookup gives what the model reads in the file, or the default,
//   names asked in other letter case and with blanks around them too; never
//   more than kProfileValueMax bytes nor a NUL byte;
// - a write gives the status the model expects, and one that succeeds leaves
//   exactly the bytes the model writes: a key's line rewritten with the key
//   spelled as in the file and its line break kept, values quoted where the
//   reader would strip them, a missing key after the last non-blank line of
//   the first matching section, a missing section at the end, new lines with
//   the file's own line break;
// - a write in which every key already holds its value leaves the file
//   itself alone;
// - a successful write reads back: every key gives the value written last
//   for it, every other key reads as before;
// - a replaced file is a new file, renamed into place, and keeps only the
//   read and write bits of its mode (the plain file planted is set-user-id,
//   set-group-id and executable); a new file gets the mode asked for;
// - a write that would make the file larger than kProfileFileMax is refused,
//   and a file already larger than that is not replaced;
// - nothing is ever written through a link, into a folder, a pipe, a file
//   nobody may write or a missing folder (which is not made), and a refused
//   write leaves the path exactly as it was;
// - no temporary file is left behind, and the folder's lock for writers is
//   free again after every write;
// - a write never goes ahead while someone else holds that lock: held
//   throughout, the writer gives up (LockHeld); held for a moment, it waits
//   and then writes (tried once a run, since giving up takes 3 seconds);
// - removing stale save files takes exactly this user's regular files named
//   like one and nothing else, and follows no link.
//
// The input: one byte saying what lies at the path and what to do, then
// fields separated by the byte 0x1E: the file's text, the section, then
// key, value, key, value... (see README.md beside this file).

#include "platform/ProfileFile.h"
#include "tests/fuzz/ProfileFileModel.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace model = kestrel::fuzz;
using kestrel::kProfileFileMax;
using kestrel::kProfileValueMax;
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

// Printable bytes as they are, others as \xNN; long texts cut short.
std::string Show(std::string_view s) {
    constexpr std::size_t kShown = 600;
    std::string out;
    for (const char c : s.substr(0, kShown)) {
        if (c >= 32 && c < 127) {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
            out += hex;
        }
    }
    if (s.size() > kShown)
        out += "... (" + std::to_string(s.size()) + " bytes)";
    return out;
}

// Where two files part, with a little of each from there.
std::string Difference(std::string_view expected, std::string_view actual) {
    const auto at = static_cast<std::size_t>(
        std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end()).first -
        expected.begin());
    const std::size_t from = at < 40 ? 0 : at - 40;
    return "the files part at byte " + std::to_string(at) + " (expected " +
           std::to_string(expected.size()) + " bytes, found " + std::to_string(actual.size()) +
           ")\nexpected from byte " + std::to_string(from) + ": " +
           Show(expected.substr(from, 200)) + "\nfound from byte " + std::to_string(from) +
           ":    " + Show(actual.substr(std::min(from, actual.size()), 200));
}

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
    bool oneValue = false;              // WriteProfileString instead of WriteProfileStrings
    bool staleSaveFiles = false;        // plant save-file names and remove the stale ones
    std::optional<std::size_t> grownTo; // the file grown to this size by a comment line
    std::string text;                   // the file's text
    std::string section;                // the section written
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
    // A regular file at the reader's limit (0xE0), or one byte over it
    // (0xF0), written with WriteProfileStrings: the only case where its size
    // counts. Every lookup in it reads a megabyte, so two first bytes in 256
    // ask for one.
    if ((data[0] & 0xEF) == 0xE0)
        in.grownTo = (data[0] & 16) != 0 ? kProfileFileMax + 1 : kProfileFileMax;
    else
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

// What the file at the path holds: the text, grown where asked by a comment
// line of x's after it.
std::string FileText(const Input& in) {
    if (!in.grownTo)
        return in.text;
    const std::string head = in.text + "\n;";
    if (head.size() + 1 > *in.grownTo)
        return in.text;
    return head + std::string(*in.grownTo - head.size() - 1, 'x') + "\n";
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
    std::error_code error;
    std::string bytes(fs::file_size(file, error), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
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

// ---- the folder's lock for writers --------------------------------------------------

// This program holding the lock, as another writer would.
class HeldFolderLock {
  public:
    explicit HeldFolderLock(const fs::path& folder)
        : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        EXPECT_THAT(fd_ >= 0 && flock(fd_, LOCK_EX) == 0, "cannot take the folder's lock");
    }
    ~HeldFolderLock() { Release(); }
    HeldFolderLock(const HeldFolderLock&) = delete;
    HeldFolderLock& operator=(const HeldFolderLock&) = delete;
    void Release() {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

bool LockIsFree(const fs::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true; // no folder, no lock
    const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return free;
}

// ---- lookups --------------------------------------------------------------------------

struct Probe {
    std::string section;
    std::string key;
    std::string fallback;
};

// The same name asked in other letter case and with blanks around it.
std::string Disguised(std::string_view name) {
    std::string out = " \t";
    for (const char c : name) {
        if (c >= 'a' && c <= 'z')
            out += static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            out += static_cast<char>(c - 'A' + 'a');
        else
            out += c;
    }
    return out + "\v ";
}

// What to look up: the written keys, each key of the file in its section
// (as spelled and disguised), a key nobody wrote and the written keys in
// every section, and a section nobody wrote. The defaults alternate between
// one with trailing blanks and one made of the input (it may be long or hold
// a NUL). Fewer in a large file, where every lookup reads all of it.
std::vector<Probe> Probes(const std::vector<model::ModelLine>& lines, const Input& in,
                          const std::vector<ProfileEntry>& entries, bool large) {
    const std::size_t cap = large ? 1 : 256;
    const std::array<std::string, 2> fallbacks = {
        "fallback \t ", (entries.empty() ? in.text : entries.back().value) + " \t"};
    std::vector<Probe> probes;
    const auto add = [&](const std::string& section, const std::string& key) {
        if (probes.size() < cap)
            probes.push_back({section, key, fallbacks[probes.size() % 2]});
    };
    for (const ProfileEntry& e : entries)
        add(in.section, e.key);
    std::vector<std::string> sections = {in.section};
    std::string current;
    for (const model::ModelLine& line : lines) {
        if (line.role == model::Role::Header) {
            current = line.name;
            sections.push_back(line.name);
        } else if (line.role == model::Role::Entry) {
            add(current, line.name);
            add(Disguised(current), Disguised(line.name));
        }
    }
    for (const std::string& section : sections) {
        add(section, "NoSuchKey");
        for (const ProfileEntry& e : entries)
            add(section, e.key);
    }
    add("NoSuchSection", entries.empty() ? std::string("Audio") : entries.front().key);
    return probes;
}

// Every lookup in `profile` gives what the model reads in `lines`; a few
// read the file afresh too. Returns what the lookups gave.
std::vector<std::string> CheckLookups(const ProfileText& profile,
                                      const std::vector<model::ModelLine>& lines,
                                      const std::vector<Probe>& probes, const fs::path& file,
                                      bool large, const std::string& detail) {
    std::vector<std::string> results;
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const Probe& probe = probes[i];
        const std::string expected = model::Lookup(lines, probe.section, probe.key, probe.fallback);
        const std::string value = profile.Get(probe.section, probe.key, probe.fallback);
        const auto what = [&] { // made only when something is broken
            return detail + "\nlookup: [" + Show(probe.section) + "] " + Show(probe.key) +
                   " default " + Show(probe.fallback) + "\nexpected: " + Show(expected) +
                   "\nfound:    " + Show(value);
        };
        EXPECT_THAT(value.size() <= kProfileValueMax, what());
        EXPECT_THAT(value.find('\0') == std::string::npos, what());
        EXPECT_THAT(value == expected, what());
        if (i < 3 && !large) {
            EXPECT_THAT(kestrel::ReadProfileString(file.string(), probe.section, probe.key,
                                                   probe.fallback) == expected,
                        what());
        }
        results.push_back(value);
    }
    return results;
}

// The value a write gives `key`: the last one given for it.
std::string LastValueFor(std::string_view key, const std::vector<ProfileEntry>& entries) {
    std::string value;
    for (const ProfileEntry& e : entries) {
        if (model::NamesMatch(e.key, key))
            value = e.value;
    }
    return value;
}

bool IsWrittenKey(const Probe& probe, const Input& in, const std::vector<ProfileEntry>& entries) {
    if (!model::NamesMatch(probe.section, in.section))
        return false;
    return std::any_of(entries.begin(), entries.end(),
                       [&](const ProfileEntry& e) { return model::NamesMatch(e.key, probe.key); });
}

// ---- one run -----------------------------------------------------------------------------

struct Paths {
    fs::path folder;    // the shared settings folder
    fs::path file;      // the settings file in it
    fs::path elsewhere; // a file outside the folder that links point at
};

// The mode of the plain file planted: a program anyone could have put there.
constexpr mode_t kPlantedFileMode = 06750;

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
        WriteAll(p.file, FileText(in), kPlantedFileMode);
        break;
    case Planted::ReadOnlyFile:
        WriteAll(p.file, FileText(in), 0444);
        break;
    case Planted::LinkToFile:
        WriteAll(p.elsewhere, FileText(in), 0666);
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

// How the reader must take what lies at the path.
ProfileStatus ExpectedReadStatus(Planted planted, const Seen& seen) {
    switch (planted) {
    case Planted::File:
    case Planted::ReadOnlyFile:
        if (static_cast<std::size_t>(seen.st.st_size) > kProfileFileMax)
            return ProfileStatus::TooLarge;
        return model::OpensWithUtf16Mark(seen.bytes) ? ProfileStatus::Utf16Text : ProfileStatus::Ok;
    case Planted::Nothing:
    case Planted::MissingFolder:
        return ProfileStatus::Missing;
    case Planted::LinkToFile:
    case Planted::DanglingLink:
    case Planted::Folder:
    case Planted::Pipe:
        break;
    }
    return ProfileStatus::NotRegularFile;
}

// What a write must end in, refusals by name or value aside.
struct Outcome {
    ProfileStatus status = ProfileStatus::Ok;
    std::optional<std::string> file; // the new file when one is written
};

Outcome ExpectedWrite(const Input& in, ProfileStatus readStatus,
                      const std::vector<model::ModelLine>& lines,
                      const std::vector<model::WantedKey>& wanted) {
    switch (in.planted) {
    case Planted::MissingFolder:
        return {ProfileStatus::NoFolder, {}};
    case Planted::LinkToFile:
    case Planted::DanglingLink:
    case Planted::Folder:
    case Planted::Pipe:
        return {ProfileStatus::NotRegularFile, {}};
    case Planted::ReadOnlyFile:
        return {ProfileStatus::ReadOnly, {}};
    case Planted::File:
    case Planted::Nothing:
        break;
    }
    if (readStatus == ProfileStatus::TooLarge || readStatus == ProfileStatus::Utf16Text)
        return {readStatus, {}};
    std::optional<std::string> file = model::FileAfterWrite(lines, in.section, wanted);
    if (file && file->size() > kProfileFileMax)
        return {ProfileStatus::WouldBeTooLarge, {}};
    return {ProfileStatus::Ok, std::move(file)};
}

// WriteProfileString says only whether it wrote: WriteFailed stands for no.
ProfileStatus Write(const Input& in, const Paths& p, const std::vector<ProfileEntry>& entries) {
    if (in.oneValue) {
        return kestrel::WriteProfileString(p.file.string(), in.section, entries[0].key,
                                           entries[0].value)
                   ? ProfileStatus::Ok
                   : ProfileStatus::WriteFailed;
    }
    return kestrel::WriteProfileStrings(p.file.string(), in.section, entries, 0666);
}

// Once a run (giving up takes the writer's whole patience, 3 s), the first
// write that changes the file is made while this program holds the folder's
// lock for writers: held throughout, the writer gives up and leaves all as it
// was; held for a moment, the writer waits for it, then writes. Returns what
// that second write said.
ProfileStatus WriteWhileLockHeld(const Input& in, const Paths& p,
                                 const std::vector<ProfileEntry>& entries, const Seen& before,
                                 const std::set<std::string>& namesBefore,
                                 const std::string& detail) {
    {
        const HeldFolderLock held(p.folder);
        const ProfileStatus status = Write(in, p, entries);
        EXPECT_THAT(status == (in.oneValue ? ProfileStatus::WriteFailed : ProfileStatus::LockHeld),
                    detail);
        EXPECT_THAT(Look(p.file) == before && Names(p.folder) == namesBefore, detail);
    }
    HeldFolderLock held(p.folder);
    ProfileStatus status = ProfileStatus::WriteFailed;
    std::thread writer([&] { status = Write(in, p, entries); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const bool waited = Look(p.file) == before && Names(p.folder) == namesBefore;
    held.Release();
    writer.join();
    EXPECT_THAT(waited, "written while another held the lock\n" + detail);
    return status;
}

void FuzzWrite(const Input& in) {
    const Paths p = Prepare(in);
    const Seen before = Look(p.file);
    const Seen elsewhereBefore = Look(p.elsewhere);
    const std::set<std::string> namesBefore = Names(p.folder);

    std::vector<ProfileEntry> entries = in.entries;
    if (in.oneValue)
        entries.resize(std::min<std::size_t>(entries.size(), 1));
    if (in.oneValue && entries.empty())
        entries.push_back({"Audio", "True"});
    std::string detail = "section: " + Show(in.section);
    for (const ProfileEntry& e : entries)
        detail += "\nentry: " + Show(e.key) + " = " + Show(e.value);
    detail += "\ntext: " + Show(before.bytes);

    // The file as it stands, read by the layer and by the model.
    const ProfileStatus readStatus = ExpectedReadStatus(in.planted, before);
    const std::vector<model::ModelLine> oldLines = readStatus == ProfileStatus::Ok
                                                       ? model::ParseFile(before.bytes)
                                                       : std::vector<model::ModelLine>();
    const ProfileText oldProfile = ProfileText::Read(p.file.string());
    EXPECT_THAT(oldProfile.Status() == readStatus,
                "read: " + std::string(kestrel::DescribeProfileStatus(oldProfile.Status())) + "\n" +
                    detail);
    // A file whose every lookup reads a megabyte gets few of them.
    const bool large = before.bytes.size() > 65536;
    const std::vector<Probe> probes = Probes(oldLines, in, entries, large);
    const std::vector<std::string> oldValues =
        CheckLookups(oldProfile, oldLines, probes, p.file, large, detail);

    // What the write must do.
    const model::Refusal refusal = model::RefusalOf(in.section, entries);
    Outcome expected;
    if (!refusal.any()) {
        const std::vector<model::WantedKey> wanted = model::WantedKeys(entries);
        expected = ExpectedWrite(in, readStatus, oldLines, wanted);
    }

    static bool lockTried = false;
    ProfileStatus status = ProfileStatus::WriteFailed;
    if (!lockTried && !refusal.any() && expected.file) {
        lockTried = true;
        status = WriteWhileLockHeld(in, p, entries, before, namesBefore, detail);
    } else {
        status = Write(in, p, entries);
    }

    detail = "status: " + std::string(kestrel::DescribeProfileStatus(status)) + "\n" + detail;
    // Whatever happened, the file outside the folder is as it was, the lock
    // is free and a missing folder is still missing.
    EXPECT_THAT(Look(p.elsewhere) == elsewhereBefore, detail);
    EXPECT_THAT(LockIsFree(p.folder), "the lock is still held\n" + detail);
    if (in.planted == Planted::MissingFolder)
        EXPECT_THAT(!Look(p.folder).present, detail);

    if (refusal.any()) {
        EXPECT_THAT(in.oneValue ? status == ProfileStatus::WriteFailed
                                : (refusal.name && status == ProfileStatus::BadName) ||
                                      (refusal.value && status == ProfileStatus::BadValue),
                    detail);
    } else {
        const ProfileStatus said = in.oneValue && expected.status != ProfileStatus::Ok
                                       ? ProfileStatus::WriteFailed
                                       : expected.status;
        EXPECT_THAT(status == said,
                    detail + "\nexpected: " + kestrel::DescribeProfileStatus(expected.status));
    }
    // What the path must hold now: the model's new file, or (refused, or
    // nothing to change) exactly what it held.
    std::optional<std::string> written;
    if (!refusal.any() && expected.status == ProfileStatus::Ok)
        written = expected.file;
    const Seen after = Look(p.file);
    if (!written) {
        EXPECT_THAT(after == before, detail + "\nafter: " + Show(after.bytes));
        EXPECT_THAT(Names(p.folder) == namesBefore, detail);
        return;
    }

    // Written: exactly the model's bytes, in a new file with the right mode.
    EXPECT_THAT(after.present && S_ISREG(after.st.st_mode), detail);
    EXPECT_THAT(after.bytes == *written, detail + "\n" + Difference(*written, after.bytes));
    EXPECT_THAT(Names(p.folder) == std::set<std::string>{"Kestrel.ini"}, detail);
    if (before.present)
        EXPECT_THAT(after.st.st_ino != before.st.st_ino, "rewritten in place\n" + detail);
    const mode_t expectedMode =
        before.present ? (before.st.st_mode & 0666) : (in.oneValue ? 0644 : 0666);
    EXPECT_THAT((after.st.st_mode & 07777) == expectedMode, detail);

    // It reads as the model reads it; every key gives the value written last
    // for it, every other key what it gave before.
    const ProfileText newProfile = ProfileText::Read(p.file.string());
    EXPECT_THAT(newProfile.Status() == ProfileStatus::Ok, detail);
    const std::vector<model::ModelLine> newLines = model::ParseFile(after.bytes);
    const std::vector<std::string> newValues = CheckLookups(
        newProfile, newLines, probes, p.file, large, detail + "\nafter: " + Show(after.bytes));
    for (const ProfileEntry& e : entries) {
        EXPECT_THAT(newProfile.Get(in.section, e.key, "?") == LastValueFor(e.key, entries),
                    detail + "\nkey: " + Show(e.key) + "\nafter: " + Show(after.bytes));
    }
    for (std::size_t i = 0; i < probes.size(); ++i) {
        if (IsWrittenKey(probes[i], in, entries))
            continue;
        EXPECT_THAT(newValues[i] == oldValues[i], detail + "\nprobe: " + Show(probes[i].section) +
                                                      " / " + Show(probes[i].key) +
                                                      "\nafter: " + Show(after.bytes));
    }
}

// Save-file names planted beside the settings file: regular files (every
// other name a link to the file outside instead) and one folder named like a
// save file. Exactly the regular files named like a save file go.
void FuzzStaleSaveFiles(const Input& in) {
    Input planted = in;
    planted.planted = Planted::File;
    planted.grownTo.reset();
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
