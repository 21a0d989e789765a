#pragma once
// Private-profile (ini) files: "[section]" lines followed by "key=value"
// lines.
//
// Reading: section and key names match without regard to ASCII letter case
// and are trimmed of blanks; the first matching section and, in it, the first
// matching key count. The value is trimmed and loses one pair of matching
// surrounding quotes (" or '). Lines whose first non-blank character is ';'
// are comments. A missing file, section or key gives the default (with its
// trailing blanks removed); a key with an empty value gives "". The result is
// at most kProfileValueMax bytes long, as if read into a fixed buffer, and
// ends at a NUL byte if the value holds one.
//
// Writing changes one line and keeps every other byte: an existing key's line
// becomes key=value (the key spelled as in the file) with its line ending
// kept; a missing key is added after the last non-blank line of its section;
// a missing section is added at the end of the file. New lines use the
// file's line ending (CRLF when its first line ends in CRLF, otherwise LF;
// LF in a new file). The file is replaced atomically: a temporary file in the
// same folder is written, flushed to disk and renamed over it, so a reader
// or a crash sees the old file or the new one, whole (a writer killed midway
// may leave its hidden ".<name>.XXXXXX" temporary file behind). The new file
// keeps the old one's permissions; a new file gets 0644. A write never
// creates the folder, never goes through a symbolic link, and never replaces
// anything at the path that is not a regular file owned by the current user
// and writable by them.

#include <string>
#include <string_view>

namespace kestrel {

inline constexpr std::size_t kProfileValueMax = 2047;

std::string ReadProfileString(const std::string& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue);

// Returns false when nothing was written (folder missing, path not ours,
// section, key or value holding a line break, or an I/O error). Writing the
// value the key already has leaves the file untouched and returns true.
bool WriteProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value);

} // namespace kestrel
