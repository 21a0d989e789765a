#pragma once
// A named object that marks a running copy of the program. It belongs to the
// current user (two users can each hold the same name), and the system drops
// it when the holding process ends, however it ends.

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
// (false: the object could not be made at all). The handle is not inherited
// by programs this process starts.
InstanceHandle TakeInstanceMark(const std::string& name, bool* heldElsewhere = nullptr);

// Gives the object up (if this handle holds it) and closes the handle; sets
// it to kNoInstance. Does nothing for kNoInstance.
void ReleaseInstanceMutex(InstanceHandle& handle);

} // namespace kestrel
