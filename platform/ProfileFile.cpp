#include "ProfileFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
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

// One line of the file: where its text lies and how long its line break is.
struct Line {
    enum Kind { Other, Section, Key };
    std::size_t begin = 0;
    std::size_t end = 0;  // end of the text, before the line break
    std::size_t next = 0; // start of the following line
    Kind kind = Other;
    std::string_view name;  // section or key name, trimmed
    std::string_view value; // key value, trimmed, quotes kept
    bool blank = false;
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t at = 0;
    // A UTF-8 byte-order mark is not part of the first line's text.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        at = 3;
    while (at < text.size()) {
        Line line;
        line.begin = at;
        const std::size_t nl = text.find('\n', at);
        line.end = nl == std::string_view::npos ? text.size() : nl;
        line.next = nl == std::string_view::npos ? text.size() : nl + 1;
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
        lines.push_back(line);
        at = line.next;
    }
    return lines;
}

// The lines [first, last) of the first section called `section`: `first` is
// its header. Nothing when the file has no such section.
struct SectionRange {
    std::size_t first;
    std::size_t last;
};

std::optional<SectionRange> FindSection(const std::vector<Line>& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != Line::Section || !SameName(lines[i].name, section))
            continue;
        std::size_t j = i + 1;
        while (j < lines.size() && lines[j].kind != Line::Section)
            ++j;
        return SectionRange{i, j};
    }
    return std::nullopt;
}

const Line* FindKey(const std::vector<Line>& lines, SectionRange range, std::string_view key) {
    for (std::size_t i = range.first + 1; i < range.last; ++i) {
        if (lines[i].kind == Line::Key && SameName(lines[i].name, key))
            return &lines[i];
    }
    return nullptr;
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

bool ReadAll(int fd, std::string& out) {
    char chunk[8192];
    for (;;) {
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
}

// The file's text when it is a readable regular file. O_NONBLOCK keeps a
// pipe planted at the path from stalling the program.
std::optional<std::string> ReadText(const std::string& file, int extraFlags,
                                    struct stat* seen = nullptr) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | extraFlags);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::string text;
    const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadAll(fd, text);
    close(fd);
    if (!ok)
        return std::nullopt;
    if (seen)
        *seen = st;
    return text;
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

// Puts `text` at `file` by writing a new file beside it and renaming it over
// the old one, so a reader sees either the old or the new file, whole.
// `before` is the file being replaced, null when there is none; when the
// path no longer holds exactly that, nothing is replaced.
bool ReplaceFile(const std::string& file, const std::string& text, mode_t mode,
                 const struct stat* before) {
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    std::string temp = folder + (slash == std::string::npos ? "/." : ".") + base + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC); // O_CREAT | O_EXCL, never an existing file
    if (fd < 0)
        return false;
    bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    struct stat now {};
    if (ok) {
        const bool present = lstat(file.c_str(), &now) == 0;
        ok = before ? present && SameFile(now, *before) : !present && errno == ENOENT;
    }
    ok = ok && rename(temp.c_str(), file.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

std::string ReadProfileString(const std::string& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue) {
    std::string_view fallback = defaultValue;
    while (!fallback.empty() && IsBlank(fallback.back()))
        fallback.remove_suffix(1);
    const std::optional<std::string> text = ReadText(file, 0);
    if (!text)
        return AsReturned(fallback);
    const std::vector<Line> lines = SplitLines(*text);
    const std::optional<SectionRange> range = FindSection(lines, Trim(section));
    const Line* line = range ? FindKey(lines, *range, Trim(key)) : nullptr;
    if (!line)
        return AsReturned(fallback);
    return AsReturned(Unquote(line->value));
}

bool WriteProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    if (key.empty() || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
        return false;

    // Only a regular file of our own, never a link, is replaced.
    struct stat before {};
    std::string text;
    const bool exists = lstat(file.c_str(), &before) == 0;
    if (exists) {
        if (!S_ISREG(before.st_mode) || before.st_uid != geteuid() || !(before.st_mode & S_IWUSR))
            return false;
        struct stat opened {};
        std::optional<std::string> old = ReadText(file, O_NOFOLLOW, &opened);
        if (!old || !SameFile(opened, before))
            return false;
        text = std::move(*old);
    } else if (errno != ENOENT) {
        return false;
    }

    const std::size_t firstBreak = text.find('\n');
    const std::string eol =
        firstBreak != std::string::npos && firstBreak > 0 && text[firstBreak - 1] == '\r' ? "\r\n"
                                                                                          : "\n";
    const std::vector<Line> lines = SplitLines(text);
    const std::optional<SectionRange> range = FindSection(lines, section);
    if (!range) {
        if (!text.empty() && text.back() != '\n')
            text += eol;
        text.append("[").append(section).append("]").append(eol);
        text.append(key).append("=").append(value).append(eol);
    } else if (const Line* line = FindKey(lines, *range, key)) {
        if (line->value == value)
            return true;
        std::string replaced(line->name);
        replaced.append("=").append(value);
        // The line break stays as it was, CR included.
        std::size_t end = line->end;
        if (end > line->begin && text[end - 1] == '\r')
            --end;
        text.replace(line->begin, end - line->begin, replaced);
    } else {
        std::size_t last = range->first;
        for (std::size_t i = range->first + 1; i < range->last; ++i) {
            if (!lines[i].blank)
                last = i;
        }
        std::string added(key);
        added.append("=").append(value).append(eol);
        const Line& after = lines[last];
        if (after.next == after.end) // the file's last line, without a line break
            added.insert(0, eol);
        text.insert(after.next, added);
    }
    const mode_t mode = exists ? (before.st_mode & 0777) : 0644;
    return ReplaceFile(file, text, mode, exists ? &before : nullptr);
}

} // namespace kestrel
