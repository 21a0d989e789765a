// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plain model of what a settings file says and of what a write must leave
// in it, for the settings-file fuzzer to hold the profile-file layer against.
// It follows the rules stated in platform/ProfileFile.h and shares no code
// with the layer: the file is cut into lines by a byte-by-byte state machine,
// each line is given its role once, and lookups and writes walk that list.

#include "platform/ProfileFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::fuzz {

// The bytes cut from both ends of names and values. The file's lines never
// hold a CR (it ends them); a name given by a caller may, and loses it there.
inline constexpr std::string_view kBlanks = " \t\v\f\r";

inline bool IsBlankByte(char c) {
    return kBlanks.find(c) != std::string_view::npos;
}

inline std::string CutBlanks(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return std::string(s.substr(first, s.find_last_not_of(kBlanks) - first + 1));
}

inline std::string WithoutTrailingBlanks(std::string_view s) {
    const std::size_t last = s.find_last_not_of(kBlanks);
    return std::string(s.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

// Names are told apart without regard to ASCII letter case.
inline std::string Folded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

inline bool NamesMatch(std::string_view a, std::string_view b) {
    return Folded(CutBlanks(a)) == Folded(CutBlanks(b));
}

// ---- the lines of a file -------------------------------------------------------

enum class Role {
    Blank,   // nothing but blanks
    Comment, // first non-blank byte ';'
    Header,  // "[name]" (anything may follow the ']')
    Entry,   // "key=value"
    Other,   // anything else: kept, never read
};

struct ModelLine {
    std::string bytes; // the line as the file holds it, without its end
    std::string end;   // "\n", "\r\n", "\r", or "" for a last line without one
    Role role = Role::Other;
    std::string name; // Header: the section; Entry: the key; blanks cut, spelled as in the file
    std::string valueText; // Entry: everything after the first '=', blanks cut, quotes kept
};

// A UTF-8 byte-order mark opening the file is not part of its first line's text.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A file that opens with a UTF-16 byte-order mark (either byte order) is not
// read as lines at all.
inline bool OpensWithUtf16Mark(std::string_view file) {
    return file.starts_with("\xFF\xFE") || file.starts_with("\xFE\xFF");
}

inline void GiveRole(ModelLine& line, bool firstOfFile) {
    std::string_view text = line.bytes;
    if (firstOfFile && text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    const std::string core = CutBlanks(text);
    line.role = Role::Other;
    line.name.clear();
    line.valueText.clear();
    if (core.empty()) {
        line.role = Role::Blank;
    } else if (core[0] == ';') {
        line.role = Role::Comment;
    } else if (core[0] == '[') {
        // Without a ']' it is no header, and no key either.
        if (const std::size_t close = core.find(']'); close != std::string::npos) {
            line.role = Role::Header;
            line.name = CutBlanks(std::string_view(core).substr(1, close - 1));
        }
    } else if (const std::size_t eq = core.find('='); eq != std::string::npos) {
        std::string key = CutBlanks(std::string_view(core).substr(0, eq));
        if (!key.empty()) {
            line.role = Role::Entry;
            line.name = std::move(key);
            line.valueText = CutBlanks(std::string_view(core).substr(eq + 1));
        }
    }
}

// Cuts the file into lines: LF, CR LF and a lone CR each end one.
inline std::vector<ModelLine> ParseFile(std::string_view file) {
    std::vector<ModelLine> lines;
    std::size_t start = 0; // where the line being read began
    bool afterCr = false;  // the byte before was a CR: an LF now joins its end
    const auto close = [&](std::size_t textEnd, std::string_view end) {
        ModelLine line;
        line.bytes = std::string(file.substr(start, textEnd - start));
        line.end = std::string(end);
        lines.push_back(std::move(line));
        start = textEnd + end.size();
    };
    for (std::size_t at = 0; at < file.size(); ++at) {
        const char c = file[at];
        if (afterCr) {
            afterCr = false;
            if (c == '\n') {
                close(at - 1, "\r\n");
                continue;
            }
            close(at - 1, "\r");
        }
        if (c == '\r')
            afterCr = true;
        else if (c == '\n')
            close(at, "\n");
    }
    if (afterCr)
        close(file.size() - 1, "\r");
    else if (start < file.size())
        close(file.size(), "");
    for (std::size_t i = 0; i < lines.size(); ++i)
        GiveRole(lines[i], i == 0);
    return lines;
}

inline std::string Render(const std::vector<ModelLine>& lines) {
    std::string file;
    for (const ModelLine& line : lines)
        file.append(line.bytes).append(line.end);
    return file;
}

// The header of the first section called `section`.
inline std::optional<std::size_t> FirstSection(const std::vector<ModelLine>& lines,
                                               std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].role == Role::Header && NamesMatch(lines[i].name, section))
            return i;
    }
    return std::nullopt;
}

// One past the last line of the section whose header is at `header`.
inline std::size_t SectionEnd(const std::vector<ModelLine>& lines, std::size_t header) {
    std::size_t end = header + 1;
    while (end < lines.size() && lines[end].role != Role::Header)
        ++end;
    return end;
}

// The first line of the section at `header` that sets `key`.
inline std::optional<std::size_t> EntryIn(const std::vector<ModelLine>& lines, std::size_t header,
                                          std::string_view key) {
    for (std::size_t i = header + 1; i < SectionEnd(lines, header); ++i) {
        if (lines[i].role == Role::Entry && NamesMatch(lines[i].name, key))
            return i;
    }
    return std::nullopt;
}

// ---- reading -----------------------------------------------------------------------

// What a caller's fixed buffer holds: up to a NUL byte, at most
// kProfileValueMax bytes.
inline std::string AsReturned(std::string_view value) {
    if (const std::size_t nul = value.find('\0'); nul != std::string_view::npos)
        value = value.substr(0, nul);
    return std::string(value.substr(0, kProfileValueMax));
}

// One pair of matching surrounding quotes goes.
inline std::string Unquoted(std::string_view text) {
    const bool quoted = text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
                        text.back() == text.front();
    return std::string(quoted ? text.substr(1, text.size() - 2) : text);
}

inline std::string Lookup(const std::vector<ModelLine>& lines, std::string_view section,
                          std::string_view key, std::string_view fallback) {
    if (const std::optional<std::size_t> header = FirstSection(lines, section)) {
        if (const std::optional<std::size_t> entry = EntryIn(lines, *header, key))
            return AsReturned(Unquoted(lines[*entry].valueText));
    }
    return AsReturned(WithoutTrailingBlanks(fallback));
}

// ---- writing -----------------------------------------------------------------------

inline bool HoldsBreakOrNul(std::string_view s) {
    for (const char c : s) {
        if (c == '\r' || c == '\n' || c == '\0')
            return true;
    }
    return false;
}

// What a write must refuse: names and values that would not read back.
struct Refusal {
    bool name = false;  // the section or a key
    bool value = false; // a value
    bool any() const { return name || value; }
};

inline Refusal RefusalOf(std::string_view section, const std::vector<ProfileEntry>& entries) {
    Refusal refusal;
    const std::string s = CutBlanks(section);
    refusal.name = s.find(']') != std::string::npos || HoldsBreakOrNul(s);
    for (const ProfileEntry& e : entries) {
        const std::string key = CutBlanks(e.key);
        refusal.name = refusal.name || key.empty() || key[0] == ';' || key[0] == '[' ||
                       key.find('=') != std::string::npos || HoldsBreakOrNul(key);
        refusal.value =
            refusal.value || HoldsBreakOrNul(e.value) || e.value.size() > kProfileValueMax;
    }
    return refusal;
}

// The text after "key=" that reads back as `value`: in double quotes when
// the reader would cut blanks at its ends or one pair of quotes around it.
inline std::string StoredForm(std::string_view value) {
    const bool blankAtAnEnd =
        !value.empty() && (IsBlankByte(value.front()) || IsBlankByte(value.back()));
    const bool wouldLoseQuotes = Unquoted(value).size() != value.size();
    if (!blankAtAnEnd && !wouldLoseQuotes)
        return std::string(value);
    return "\"" + std::string(value) + "\"";
}

// One key to put into the section: its name (blanks cut) and stored form.
struct WantedKey {
    std::string key;
    std::string stored;
};

// What a write asks for: each key once, spelled and placed as first given,
// holding the last value given for it.
inline std::vector<WantedKey> WantedKeys(const std::vector<ProfileEntry>& entries) {
    std::vector<WantedKey> wanted;
    for (const ProfileEntry& e : entries) {
        bool seen = false;
        for (WantedKey& w : wanted) {
            if (NamesMatch(w.key, e.key)) {
                w.stored = StoredForm(e.value);
                seen = true;
            }
        }
        if (!seen)
            wanted.push_back({CutBlanks(e.key), StoredForm(e.value)});
    }
    return wanted;
}

// The file's own line break: that of its first line; LF when it has none.
inline std::string OwnLineBreak(const std::vector<ModelLine>& lines) {
    return lines.empty() || lines.front().end.empty() ? std::string("\n") : lines.front().end;
}

inline ModelLine NewLine(std::string bytes, std::string end) {
    ModelLine line;
    line.bytes = std::move(bytes);
    line.end = std::move(end);
    GiveRole(line, false);
    return line;
}

// Puts one key into the first section called `section` (blanks cut), or into
// a new section at the end of the file. False when the key's line already
// says exactly what would be written after its '='.
inline bool PutKey(std::vector<ModelLine>& lines, const std::string& section,
                   const WantedKey& wanted) {
    const std::string eol = OwnLineBreak(lines);
    const std::string keyLine = wanted.key + "=" + wanted.stored;
    const std::optional<std::size_t> header = FirstSection(lines, section);
    if (!header) {
        if (!lines.empty() && lines.back().end.empty())
            lines.back().end = eol;
        lines.push_back(NewLine("[" + section + "]", eol));
        lines.push_back(NewLine(keyLine, eol));
        return true;
    }
    if (const std::optional<std::size_t> entry = EntryIn(lines, *header, wanted.key)) {
        ModelLine& line = lines[*entry];
        if (line.valueText == wanted.stored)
            return false;
        line = NewLine(line.name + "=" + wanted.stored, line.end);
        return true;
    }
    std::size_t last = *header; // the section's last line that is not blank
    for (std::size_t i = *header + 1; i < SectionEnd(lines, *header); ++i) {
        if (lines[i].role != Role::Blank)
            last = i;
    }
    std::string end = eol;
    // A lone CR right before an empty line ended by LF would read as one
    // CR LF break with that LF: the new line then ends as the line before it.
    const bool emptyLfLineNext =
        last + 1 < lines.size() && lines[last + 1].bytes.empty() && lines[last + 1].end == "\n";
    if (eol == "\r" && emptyLfLineNext)
        end = lines[last].end;
    if (lines[last].end.empty())
        lines[last].end = eol;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last + 1), NewLine(keyLine, end));
    return true;
}

// The file a write of `wanted` into `section` leaves, or nothing when every
// key already holds its value and the file stays as it is.
inline std::optional<std::string> FileAfterWrite(std::vector<ModelLine> lines,
                                                 std::string_view section,
                                                 const std::vector<WantedKey>& wanted) {
    const std::string name = CutBlanks(section);
    bool changed = false;
    for (const WantedKey& w : wanted)
        changed = PutKey(lines, name, w) || changed;
    if (!changed)
        return std::nullopt;
    return Render(lines);
}

} // namespace kestrel::fuzz
