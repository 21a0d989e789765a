// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file: Corvale/Kestrel.ini in the machine-wide data folder,
// section [SETTINGS], one key per setting (GameSettings.h). It is read once
// when the table opens, and at the end of a run only the settings that
// changed since are written back, all in one replacement of the file; every
// other byte of the file stays as it was. The file is shared by every user
// of the machine (ProfileFile.h says how writes stay safe). A file that
// cannot be used reads as a missing one, and a save that cannot be made is
// told in the log; the game goes on either way.

#include "platform/ProfileFile.h"
#include "settings/GameSettings.h"

#include <string>

namespace kestrel {

class SettingsFile {
  public:
    static constexpr const char* kSection = "SETTINGS";

    explicit SettingsFile(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

    // Reads every setting, in order, into `settings`: the stored value, the
    // default of a missing key, "" (false / not a number) for an empty one.
    // A value that does not convert leaves its field as it was, and is told
    // in one log line naming the key and the value (escaped and cut short,
    // since any user may have written it). The card back is kept as read,
    // not forced into range. A file that cannot be used (ProfileStatus) is
    // told in one line and read as missing. Clears away the temporary files
    // of this user's saves that were killed midway.
    void ReadInto(GameSettings& settings) const;

    // Writes the settings of `now` that differ from the values the run
    // started with, `atLoad` as read and played (InPlayRange), in reading
    // order, in one replacement of the file; nothing when none differ, so a
    // value the game could not use stays in the file until the player
    // changes that setting. A new file may be read and written by every
    // user. False (and a log line naming the file and the reason) when the
    // save could not be made; a file already refused when it was read, for
    // the same reason, is not told twice.
    bool SaveChanges(const GameSettings& now, const GameSettings& atLoad) const;

  private:
    std::string path_;
    // Why the file read as missing at the start of the run (Ok when it did
    // not), already told in the log.
    mutable ProfileStatus refusedAtRead_ = ProfileStatus::Ok;
};

} // namespace kestrel
