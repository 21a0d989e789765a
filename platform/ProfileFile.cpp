// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProfileFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kestrel {
namespace {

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
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

// ---- the lines of a file --------------------------------------------------

// One line of the file: where its text lies and where the next line starts.
// The text excludes the line break (LF, CR LF or a lone CR).
struct Line {
    enum Kind { Other, Section, Key };
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    Kind kind = Other;
    std::string_view name;  // section or key name, trimmed
    std::string_view value; // key value, trimmed, quotes kept
    bool blank = false;
    bool hasBreak() const { return next > end; }
};

// Where the first line starts: a UTF-8 byte-order mark is not part of it.
std::size_t FirstLineStart(std::string_view text) {
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
}

Line LineAt(std::string_view text, std::size_t at) {
    Line line;
    line.begin = at;
    const std::size_t brk = text.find_first_of("\r\n", at);
    if (brk == std::string_view::npos) {
        line.end = line.next = text.size();
    } else {
        line.end = brk;
        line.next =
            text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n' ? brk + 2 : brk + 1;
    }
    const std::string_view body = Trim(text.substr(at, line.end - at));
    line.blank = body.empty();
    if (!body.empty() && body.front() == '[') {
        const std::size_t close = body.find(']');
        if (close != std::string_view::npos) {
            line.kind = Line::Section;
            line.name = Trim(body.substr(1, close - 1));
        }
    } else if (!body.empty() && body.front() != ';') {
        const std::size_t eq = body.find('=');
        if (eq != std::string_view::npos && !Trim(body.substr(0, eq)).empty()) {
            line.kind = Line::Key;
            line.name = Trim(body.substr(0, eq));
            line.value = Trim(body.substr(eq + 1));
        }
    }
    return line;
}

// The first section called `section`: its header line and where its last
// line ends (the start of the next section's header, or the end of the file).
struct SectionSpan {
    Line header;
    std::size_t end;
};

std::optional<SectionSpan> FindSection(std::string_view text, std::string_view section) {
    for (std::size_t at = FirstLineStart(text); at < text.size();) {
        const Line line = LineAt(text, at);
        at = line.next;
        if (line.kind != Line::Section || !SameName(line.name, section))
            continue;
        std::size_t end = at;
        while (end < text.size()) {
            const Line inside = LineAt(text, end);
            if (inside.kind == Line::Section)
                break;
            end = inside.next;
        }
        return SectionSpan{line, end};
    }
    return std::nullopt;
}

std::optional<Line> FindKey(std::string_view text, const SectionSpan& span, std::string_view key) {
    for (std::size_t at = span.header.next; at < span.end;) {
        const Line line = LineAt(text, at);
        if (line.kind == Line::Key && SameName(line.name, key))
            return line;
        at = line.next;
    }
    return std::nullopt;
}

// The last line of the section that is not blank (its header when every
// other line is).
Line LastFilledLine(std::string_view text, const SectionSpan& span) {
    Line last = span.header;
    for (std::size_t at = span.header.next; at < span.end;) {
        const Line line = LineAt(text, at);
        if (!line.blank)
            last = line;
        at = line.next;
    }
    return last;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// What a fixed buffer of kProfileValueMax + 1 characters would hold.
std::string AsReturned(std::string_view v) {
    v = v.substr(0, v.find('\0'));
    return std::string(v.substr(0, kProfileValueMax));
}

std::string_view WithoutTrailingBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The line break new lines get: that of the file's first line.
std::string_view LineBreakOf(std::string_view text) {
    const std::size_t brk = text.find_first_of("\r\n");
    if (brk == std::string_view::npos || text[brk] == '\n')
        return "\n";
    return brk + 1 < text.size() && text[brk + 1] == '\n' ? "\r\n" : "\r";
}

bool EndsWithLineBreak(std::string_view text) {
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

// ---- names and values that read back ---------------------------------------

bool HasBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool SectionReadsBack(std::string_view section) {
    return !HasBreakOrNul(section) && section.find(']') == std::string_view::npos;
}

bool KeyReadsBack(std::string_view key) {
    return !key.empty() && key.front() != ';' && key.front() != '[' &&
           key.find('=') == std::string_view::npos && !HasBreakOrNul(key);
}

// The text to put after "key=" so that the reader gives `value` back, or
// nothing when no text would.
std::optional<std::string> StoredForm(std::string_view value) {
    if (HasBreakOrNul(value) || value.size() > kProfileValueMax)
        return std::nullopt;
    if (Unquote(Trim(value)) == value)
        return std::string(value);
    // The reader would trim it or strip its quotes: one pair of quotes more
    // keeps it whole.
    std::string quoted = "\"";
    quoted.append(value).append("\"");
    return quoted;
}

// Puts key=value into `section` of `text`; false when it already held it.
bool SetKey(std::string& text, std::string_view section, std::string_view key,
            std::string_view stored) {
    const std::string_view eol = LineBreakOf(text);
    const std::optional<SectionSpan> span = FindSection(text, section);
    if (!span) {
        std::string added;
        if (!text.empty() && !EndsWithLineBreak(text))
            added += eol;
        added.append("[").append(section).append("]").append(eol);
        added.append(key).append("=").append(stored).append(eol);
        text += added;
        return true;
    }
    if (const std::optional<Line> line = FindKey(text, *span, key)) {
        if (line->value == stored)
            return false;
        std::string replaced(line->name);
        replaced.append("=").append(stored);
        text.replace(line->begin, line->end - line->begin, replaced); // the break stays
        return true;
    }
    const Line after = LastFilledLine(text, *span);
    // A lone CR right before a line feed would read as one CR LF break with
    // it, swallowing the blank line that follows: the new line then ends as
    // the line before it does.
    std::string_view lineBreak = eol;
    if (lineBreak == "\r" && after.next < text.size() && text[after.next] == '\n')
        lineBreak = std::string_view(text).substr(after.end, after.next - after.end);
    std::string added;
    if (!after.hasBreak()) // the file's last line
        added += eol;
    added.append(key).append("=").append(stored).append(lineBreak);
    text.insert(after.next, added);
    return true;
}

// ---- files ----------------------------------------------------------------

struct PathParts {
    std::string folder; // ends in '/'
    std::string base;
};

PathParts SplitPath(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos)
        return {"./", file};
    return {file.substr(0, slash + 1), file.substr(slash + 1)};
}

// Why this user cannot use `folder` (ending in '/') as the folder of a
// profile file, or Ok when it is a folder they may enter and read. Links on
// the way are followed: the folder itself may be a link the install made.
ProfileStatus FolderStatus(const std::string& folder) {
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) {
        switch (errno) {
        case ENOENT:
            return ProfileStatus::NoFolder;
        case ENOTDIR:
            return ProfileStatus::FolderNotAFolder;
        case ELOOP:
            return ProfileStatus::FolderLinkLoop;
        case EACCES:
            return ProfileStatus::FolderNotEntered;
        default:
            return ProfileStatus::Unreadable;
        }
    }
    if (!S_ISDIR(st.st_mode))
        return ProfileStatus::FolderNotAFolder;
    if (faccessat(AT_FDCWD, folder.c_str(), X_OK, AT_EACCESS) != 0)
        return ProfileStatus::FolderNotEntered;
    if (faccessat(AT_FDCWD, folder.c_str(), R_OK, AT_EACCESS) != 0)
        return ProfileStatus::FolderUnreadable;
    return ProfileStatus::Ok;
}

// What a failed lstat of `file` means. lstat never follows a link at the
// path itself, so any failure but a missing file lies on the way to it: the
// folder tells the reason.
ProfileStatus StatusOfLookupError(const std::string& file, int error) {
    if (error == ENOENT)
        return ProfileStatus::Missing;
    const ProfileStatus folder = FolderStatus(SplitPath(file).folder);
    return folder != ProfileStatus::Ok ? folder : ProfileStatus::Unreadable;
}

ProfileStatus StatusOfOpenError(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return ProfileStatus::Missing;
    case ELOOP:
        return ProfileStatus::NotRegularFile;
    default:
        return ProfileStatus::Unreadable;
    }
}

// A file that opens with a UTF-16 byte-order mark. Read byte by byte, none
// of its lines would match a section or key, and a write would add ASCII
// lines to it: such a file is neither read nor written.
bool IsUtf16Text(std::string_view text) {
    const std::string_view mark = text.substr(0, 2);
    return mark == "\xFF\xFE" || mark == "\xFE\xFF";
}

bool ReadUpTo(int fd, std::size_t limit, std::string& out) {
    char chunk[8192];
    while (out.size() <= limit) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        out.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
}

// The file's text when it is a readable regular file of a sane size; its
// identity in `seen`. Nothing is opened through a link, and nothing but a
// regular file is opened at all where that can be told beforehand: opening a
// device can act on it. What is opened is checked again before a byte is
// read; O_NONBLOCK keeps a pipe put there meanwhile from stalling the program.
ProfileStatus ReadText(const std::string& file, std::string& text, struct stat* seen = nullptr) {
    struct stat st {};
    if (lstat(file.c_str(), &st) != 0)
        return StatusOfLookupError(file, errno);
    if (!S_ISREG(st.st_mode))
        return ProfileStatus::NotRegularFile;
    if (static_cast<std::size_t>(st.st_size) > kProfileFileMax)
        return ProfileStatus::TooLarge;
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return StatusOfOpenError(errno);
    ProfileStatus status = ProfileStatus::Ok;
    if (fstat(fd, &st) != 0)
        status = ProfileStatus::Unreadable;
    else if (!S_ISREG(st.st_mode))
        status = ProfileStatus::NotRegularFile;
    else if (static_cast<std::size_t>(st.st_size) > kProfileFileMax)
        status = ProfileStatus::TooLarge;
    else if (!ReadUpTo(fd, kProfileFileMax, text))
        status = ProfileStatus::Unreadable;
    else if (text.size() > kProfileFileMax) // grew while being read
        status = ProfileStatus::TooLarge;
    else if (IsUtf16Text(text))
        status = ProfileStatus::Utf16Text;
    close(fd);
    if (status != ProfileStatus::Ok)
        text.clear();
    else if (seen)
        *seen = st;
    return status;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string SaveFilePrefix(const std::string& base) {
    return "." + base + ".kestrel-save-";
}

// Holds the writers' lock on a folder: one writer at a time, whichever user
// runs it. Anyone may open the folder, so anyone could hold the lock for
// ever; a writer waits a bounded time for it and then gives up rather than
// write without it, since two writers at once could each replace the file
// with a copy that lacks the other's change.
class FolderLock {
  public:
    static constexpr std::chrono::seconds kPatience{3};

    explicit FolderLock(const std::string& folder) {
        fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0)
            return;
        using namespace std::chrono;
        const auto giveUp = steady_clock::now() + kPatience;
        while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || steady_clock::now() > giveUp)
                return;
            std::this_thread::sleep_for(milliseconds(10));
        }
        held_ = true;
    }
    ~FolderLock() {
        if (fd_ >= 0)
            close(fd_); // releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Opened() const { return fd_ >= 0; }
    bool Held() const { return held_; }
    int Fd() const { return fd_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};

// Whether this user may write the file: Ok, ReadOnly or ReadOnlyFileSystem.
// The superuser may write anything, but a file that nobody may write is
// read-only for them too.
ProfileStatus WriteAccess(const std::string& file, const struct stat& st) {
    if (geteuid() == 0 && (st.st_mode & 0222) == 0)
        return ProfileStatus::ReadOnly;
    if (faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0)
        return ProfileStatus::Ok;
    return errno == EROFS ? ProfileStatus::ReadOnlyFileSystem : ProfileStatus::ReadOnly;
}

ProfileStatus StatusOfRenameError(int error) {
    if (error == EROFS)
        return ProfileStatus::ReadOnlyFileSystem;
    return error == EPERM || error == EACCES ? ProfileStatus::FolderRefused
                                             : ProfileStatus::WriteFailed;
}

// Puts `text` at `file` by writing a new file beside it and renaming it over
// the old one, so a reader sees either the old or the new file, whole.
// `before` is the file being replaced, null when there is none; when the
// path no longer holds exactly that, nothing is replaced.
ProfileStatus ReplaceFile(const std::string& file, const std::string& text, mode_t mode,
                          const struct stat* before, const FolderLock& lock) {
    const PathParts parts = SplitPath(file);
    std::string temp = parts.folder + SaveFilePrefix(parts.base) + "XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC); // O_CREAT | O_EXCL, never an existing file
    if (fd < 0) {
        if (errno == EROFS)
            return ProfileStatus::ReadOnlyFileSystem;
        return errno == EACCES || errno == EPERM ? ProfileStatus::FolderRefused
                                                 : ProfileStatus::WriteFailed;
    }
    ProfileStatus status = ProfileStatus::Ok;
    struct stat written {};
    if (fchmod(fd, mode) != 0 || !WriteAll(fd, text) || fsync(fd) != 0 || fstat(fd, &written) != 0)
        status = ProfileStatus::WriteFailed;
    if (close(fd) != 0 && status == ProfileStatus::Ok)
        status = ProfileStatus::WriteFailed;
    if (status == ProfileStatus::Ok) {
        // The folder may be writable by everyone: what goes into place must be
        // the file just written, and the path must still hold what was read.
        struct stat now {};
        const bool tempIsOurs = lstat(temp.c_str(), &now) == 0 && SameFile(now, written);
        const bool present = lstat(file.c_str(), &now) == 0;
        const bool unchanged = before ? present && SameFile(now, *before) : !present;
        if (!tempIsOurs || !unchanged)
            status = ProfileStatus::ChangedMeanwhile;
    }
    if (status == ProfileStatus::Ok && rename(temp.c_str(), file.c_str()) != 0)
        status = StatusOfRenameError(errno);
    if (status != ProfileStatus::Ok) {
        unlink(temp.c_str());
        return status;
    }
    fsync(lock.Fd()); // makes the rename itself durable
    return ProfileStatus::Ok;
}

// What a replaced file keeps of its mode: who may read and write it. The
// folder may let anyone put a file there, and whatever they put is replaced
// by whoever saves next, root included: an execute, set-user-id, set-group-id
// or sticky bit kept from it would make the saved file a program that runs
// with the saver's rights.
constexpr mode_t kKeptModeBits = 0666;

// How often a write starts over when the file changed under it.
constexpr int kWriteAttempts = 4;

using WantedKeys = std::vector<std::pair<std::string_view, std::string>>;

// One attempt to put the wanted keys into the file, with the lock held.
ProfileStatus ApplyToFile(const std::string& file, std::string_view section,
                          const WantedKeys& wanted, mode_t newFileMode, const FolderLock& lock) {
    // Only a regular file, never a link, is replaced, and only by a user who
    // may write it.
    struct stat before {};
    std::string text;
    const bool exists = lstat(file.c_str(), &before) == 0;
    if (exists) {
        if (!S_ISREG(before.st_mode))
            return ProfileStatus::NotRegularFile;
        if (const ProfileStatus access = WriteAccess(file, before); access != ProfileStatus::Ok)
            return access;
        struct stat opened {};
        const ProfileStatus read = ReadText(file, text, &opened);
        if (read != ProfileStatus::Ok)
            return read == ProfileStatus::Missing || read == ProfileStatus::NotRegularFile
                       ? ProfileStatus::ChangedMeanwhile
                       : read;
        if (!SameFile(opened, before))
            return ProfileStatus::ChangedMeanwhile;
    } else if (errno != ENOENT) {
        return StatusOfLookupError(file, errno);
    }

    bool changed = false;
    for (const auto& [key, stored] : wanted)
        changed = SetKey(text, section, key, stored) || changed;
    if (!changed)
        return ProfileStatus::Ok;
    // The reader ignores a file over the limit: a save never makes one.
    if (text.size() > kProfileFileMax)
        return ProfileStatus::WouldBeTooLarge;
    const mode_t mode = exists ? (before.st_mode & kKeptModeBits) : newFileMode;
    return ReplaceFile(file, text, mode, exists ? &before : nullptr, lock);
}

} // namespace

const char* DescribeProfileStatus(ProfileStatus status) {
    switch (status) {
    case ProfileStatus::Ok:
        return "done";
    case ProfileStatus::Missing:
        return "there is no such file";
    case ProfileStatus::TooLarge:
        return "the file is larger than 1 MiB";
    case ProfileStatus::NotRegularFile:
        return "the path holds a link, folder, pipe or device, not a plain file";
    case ProfileStatus::Unreadable:
        return "the file cannot be read";
    case ProfileStatus::ReadOnly:
        return "the file is read-only for this user";
    case ProfileStatus::ReadOnlyFileSystem:
        return "the file system holding it is mounted read-only";
    case ProfileStatus::BadName:
        return "a section or key name would not read back";
    case ProfileStatus::BadValue:
        return "a value would not read back";
    case ProfileStatus::NoFolder:
        return "its folder does not exist";
    case ProfileStatus::FolderRefused:
        return "its folder does not let this user create or replace files";
    case ProfileStatus::ChangedMeanwhile:
        return "the file kept being changed by someone else during the write";
    case ProfileStatus::WouldBeTooLarge:
        return "the new file would be larger than 1 MiB";
    case ProfileStatus::LockHeld:
        return "another process has held the folder's lock for writers for over 3 seconds";
    case ProfileStatus::WriteFailed:
        return "the disk refused the new file";
    case ProfileStatus::FolderNotAFolder:
        return "the path of its folder leads to something that is not a folder";
    case ProfileStatus::FolderLinkLoop:
        return "the path of its folder is a loop of symbolic links";
    case ProfileStatus::FolderNotEntered:
        return "this user has no permission to enter its folder or a folder above it";
    case ProfileStatus::FolderUnreadable:
        return "this user has no permission to read its folder";
    case ProfileStatus::Utf16Text:
        return "the file is UTF-16 text, and only ASCII or UTF-8 text is read";
    }
    return "unknown failure";
}

ProfileText ProfileText::Read(const std::string& file) {
    ProfileText profile;
    profile.status_ = ReadText(file, profile.text_);
    return profile;
}

std::string ProfileText::Get(std::string_view section, std::string_view key,
                             std::string_view defaultValue) const {
    const std::string_view fallback = WithoutTrailingBlanks(defaultValue);
    const std::optional<SectionSpan> span = FindSection(text_, Trim(section));
    const std::optional<Line> line = span ? FindKey(text_, *span, Trim(key)) : std::nullopt;
    if (!line)
        return AsReturned(fallback);
    return AsReturned(Unquote(line->value));
}

std::string ReadProfileString(const std::string& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue) {
    return ProfileText::Read(file).Get(section, key, defaultValue);
}

ProfileStatus WriteProfileStrings(const std::string& file, std::string_view section,
                                  std::span<const ProfileEntry> entries, mode_t newFileMode) {
    section = Trim(section);
    if (!SectionReadsBack(section))
        return ProfileStatus::BadName;
    WantedKeys wanted;
    for (const ProfileEntry& entry : entries) {
        const std::string_view key = Trim(entry.key);
        if (!KeyReadsBack(key))
            return ProfileStatus::BadName;
        std::optional<std::string> stored = StoredForm(entry.value);
        if (!stored)
            return ProfileStatus::BadValue;
        // A key given more than once is written once, where and as it was
        // first given, with the last value given for it.
        const auto same = std::find_if(wanted.begin(), wanted.end(),
                                       [key](const auto& w) { return SameName(w.first, key); });
        if (same != wanted.end())
            same->second = std::move(*stored);
        else
            wanted.emplace_back(key, std::move(*stored));
    }

    const std::string folder = SplitPath(file).folder;
    const FolderLock lock(folder);
    if (!lock.Opened()) {
        const ProfileStatus why = FolderStatus(folder);
        return why != ProfileStatus::Ok ? why : ProfileStatus::WriteFailed;
    }
    if (!lock.Held())
        return ProfileStatus::LockHeld;

    // Writers of this program take turns through the lock, but something
    // else may still change the file meanwhile: the change then starts over
    // from the file as it is now, a few times at most.
    ProfileStatus status = ProfileStatus::ChangedMeanwhile;
    for (int attempt = 0; attempt < kWriteAttempts && status == ProfileStatus::ChangedMeanwhile;
         ++attempt)
        status = ApplyToFile(file, section, wanted, newFileMode, lock);
    return status;
}

bool WriteProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value) {
    const ProfileEntry entry{std::string(key), std::string(value)};
    return WriteProfileStrings(file, section, std::span(&entry, 1)) == ProfileStatus::Ok;
}

int RemoveStaleSaveFiles(const std::string& file) {
    const PathParts parts = SplitPath(file);
    const std::string prefix = SaveFilePrefix(parts.base);
    DIR* dir = opendir(parts.folder.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix)
            continue;
        struct stat st {};
        if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
            unlinkat(dirfd(dir), entry->d_name, 0) == 0)
            ++removed;
    }
    closedir(dir);
    return removed;
}

} // namespace kestrel
