// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A named object that marks a running copy of the program. It belongs to the
// current user (two users can each hold the same name, and no user can take
// or block another's), and the system drops it when the holding process
// ends, however it ends.
//
// The object is a lock on a file in a folder only its owner can reach: the
// user's runtime folder ($XDG_RUNTIME_DIR, else /run/user/<uid>), else a
// "kestrel" folder in the user's cache folder ($XDG_CACHE_HOME, else
// ~/.cache), which no other user can make first, and only then a folder of
// the user's own in /tmp. A folder that another user could reach is never
// used; when none is left the game runs without the object, and says so
// once in the log.

#include <optional>
#include <string>

namespace kestrel {

// 0 means "none held".
using InstanceHandle = int;
inline constexpr InstanceHandle kNoInstance = 0;

// True when some process of this user holds the object `name`. Only for
// looking: deciding whether to run goes through TakeInstanceMark, since
// another copy may take the object between a look and a take.
bool MutexExists(const std::string& name);

// Takes the object `name` in one step: of any number of copies trying at
// the same instant, exactly one gets it. kNoInstance when it is not taken;
// `heldElsewhere` (when given) then tells whether another process holds it
// (false: the object could not be made at all, which is logged). The handle
// is not inherited by programs this process starts.
InstanceHandle TakeInstanceMark(const std::string& name, bool* heldElsewhere = nullptr);

// Gives the object up (if this handle holds it) and closes the handle; sets
// it to kNoInstance. Does nothing for kNoInstance.
void ReleaseInstanceMutex(InstanceHandle& handle);

// Where this user's objects live, and why not when there is no such folder.
struct MarkFolder {
    std::optional<std::string> path; // ends in '/'
    std::string whyNot;
};

// The places a user's objects may live, in the order they are tried.
struct MarkPlaces {
    const char* runtimeDir = nullptr;      // the value of XDG_RUNTIME_DIR, or null
    std::string userRunBase = "/run/user"; // holds <uid>
    std::string cacheHome;                 // the user's cache folder; empty: none known
    std::string fallbackBase = "/tmp";     // holds kestrel-<uid>
};

// The user's cache folder: $XDG_CACHE_HOME when it is an absolute path,
// else the .cache folder of $HOME, else of the home the user database gives.
std::string UserCacheHome();

// This user's places: XDG_RUNTIME_DIR and UserCacheHome().
MarkPlaces ThisUsersMarkPlaces();

// The folder for this user's objects: `runtimeDir` when it is a private
// folder of this user, else `userRunBase`/<uid> likewise, else
// `cacheHome`/kestrel, else `fallbackBase`/kestrel-<uid>; the last two are
// made when missing (0700), and `cacheHome` too when only it is missing. A
// folder is private when it is a real folder (not a link), owned by this
// user, and no one else may enter it; `cacheHome` is used only when it is a
// folder of this user's that no one else may write.
MarkFolder FindMarkFolder(const MarkPlaces& places);

} // namespace kestrel
