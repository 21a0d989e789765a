// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Private-profile (ini) files: "[section]" lines followed by "key=value"
// lines.
//
// Reading: section and key names match without regard to ASCII letter case
// and are trimmed of blanks; the first matching section and, in it, the first
// matching key count. The value is trimmed and loses one pair of matching
// surrounding quotes (" or '). Lines whose first non-blank character is ';'
// are comments. Lines end in LF, CR LF or a lone CR, all alike. A missing
// file, section or key gives the default (with its trailing blanks removed);
// a key with an empty value gives "". The result is at most kProfileValueMax
// bytes long, as if read into a fixed buffer, and ends at a NUL byte if the
// value holds one. A file larger than kProfileFileMax, or anything at the
// path that is not a regular file (a symbolic link is never followed, and a
// device or pipe is not read), reads as a missing file: its size and kind are
// checked before a byte of it is read, so a planted huge file costs nothing.
// So does a file that opens with a UTF-16 byte-order mark (none of its lines
// would read), and one whose folder cannot be reached; the status says why.
//
// Writing changes the lines of the keys written and keeps every other byte:
// an existing key's line becomes key=value (the key spelled as in the file)
// with its line break kept; a missing key is added after the last non-blank
// line of its section; a missing section is added at the end of the file.
// New lines use the file's own line break (that of its first line: CR LF,
// LF or CR; LF in a new file), except that a line put in just before a
// blank LF line of a lone-CR file ends as the line before it, since a lone
// CR there would read as one CR LF break with that LF. Several keys of one
// section are written in one step. The file is replaced atomically: a
// temporary file in the same folder is written, flushed to disk and renamed
// over it, so a reader or a crash sees the old file or the new one, whole. Temporary files are
// named
// ".<file name>.kestrel-save-XXXXXX"; one left by a writer killed midway is
// removed by RemoveStaleSaveFiles.
//
// The file may be shared by every user of the machine: any user who may
// write it replaces it (the folder must let them, that is, not be sticky),
// and writers of all users take turns through a lock on the folder, so no
// user's change is lost to another's. A writer never writes without that
// lock: when some other process holds it for over 3 seconds the write gives
// up (LockHeld) and the file stays as it was. A file changed by something
// that does not take the lock while a write is under way is read again and
// the change applied afresh, a few times at most. A write that would make
// the file larger than kProfileFileMax, which the reader would then ignore,
// is refused. A write never creates the folder,
// never goes through a symbolic link, never replaces anything at the path
// that is not a regular file, and never replaces a file the writer has no
// write permission for; nor does it write a file that opens with a UTF-16
// byte-order mark. A replaced file keeps only its read and write permissions
// (never execute, set-user-id, set-group-id or sticky): anyone may have put
// it there, and the saver may be root. A new file gets the mode the caller
// asks for.

#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace kestrel {

inline constexpr std::size_t kProfileValueMax = 2047;
inline constexpr std::size_t kProfileFileMax = 1024 * 1024;

// What became of reading or writing a profile file.
enum class ProfileStatus {
    Ok,
    Missing,            // no file (or no folder) at the path
    TooLarge,           // over kProfileFileMax
    NotRegularFile,     // a link (when writing), folder, pipe or device at the path
    Unreadable,         // no permission to read it, or a read error
    ReadOnly,           // no permission to write it
    ReadOnlyFileSystem, // the file system holding it is mounted read-only
    BadName,            // a section or key name that would not read back
    BadValue,           // a value that would not read back
    NoFolder,           // the folder is missing (or is a link to nothing)
    FolderRefused,      // the folder does not let this user create or replace the file
    ChangedMeanwhile,   // something else kept changing the file during the write
    WriteFailed,        // the disk refused the new file
    WouldBeTooLarge,    // the file after the write would be over kProfileFileMax
    LockHeld,           // another process kept the writers' lock too long
    FolderNotAFolder,   // a file, pipe, device or link to one where the folder should be
    FolderLinkLoop,     // the way to the folder is a loop of symbolic links
    FolderNotEntered,   // this user may not enter the folder or one above it
    FolderUnreadable,   // this user may not read the folder (needed for the writers' lock)
    Utf16Text,          // the file opens with a UTF-16 byte-order mark
};

// A short English phrase for a status, for log lines ("the file is too large").
const char* DescribeProfileStatus(ProfileStatus status);

// A profile file read once; every lookup is answered from memory.
class ProfileText {
  public:
    static ProfileText Read(const std::string& file);

    // Ok when the file was read; anything else (Missing, TooLarge,
    // NotRegularFile, Unreadable, Utf16Text, or one of the folder's
    // statuses) when it reads as a missing file.
    ProfileStatus Status() const { return status_; }

    std::string Get(std::string_view section, std::string_view key,
                    std::string_view defaultValue) const;

  private:
    std::string text_;
    ProfileStatus status_ = ProfileStatus::Missing;
};

// One value, read from the file afresh.
std::string ReadProfileString(const std::string& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue);

struct ProfileEntry {
    std::string key;
    std::string value;
};

// Writes every entry into `section` in one replacement of the file. Nothing
// is written unless every name and value would read back exactly: a section
// holding ']', a key that is empty, begins with ';' or '[' or holds '=', and
// any name or value holding a line break or a NUL byte, or a value longer
// than kProfileValueMax, are refused. A value whose blanks at either end or
// surrounding quotes the reader would strip is written inside double quotes.
// A key given more than once is written once, where it was first given, with
// the last value given for it. When every key already holds its value the
// file is left untouched (Ok).
ProfileStatus WriteProfileStrings(const std::string& file, std::string_view section,
                                  std::span<const ProfileEntry> entries, mode_t newFileMode = 0644);

// One value; true when it was written (or already there).
bool WriteProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value);

// Removes the temporary files that this user's writers of `file` left
// behind when they were killed. Only call it while no writer of this user
// can be running (the program holds its running-copy mark). Others' files
// are left alone. Returns how many were removed.
int RemoveStaleSaveFiles(const std::string& file);

} // namespace kestrel
