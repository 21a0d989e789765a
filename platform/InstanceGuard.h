#pragma once
// A named object that marks a running copy of the program. It belongs to the
// current user (two users can each hold the same name), and the system drops
// it when the holding process ends, however it ends.

#include <string>

namespace kestrel {

// 0 means "none held".
using InstanceHandle = int;
inline constexpr InstanceHandle kNoInstance = 0;

// True when some process of this user holds the object `name`.
bool MutexExists(const std::string& name);

// Takes the object `name`. When another process took it in the meantime, the
// result is a handle on that process's object instead (the caller runs on as
// a normal copy). kNoInstance when both fail. The handle is not inherited
// by programs this process starts.
InstanceHandle CreateInstanceMutex(const std::string& name);

// Gives the object up (if this handle holds it) and closes the handle; sets
// it to kNoInstance. Does nothing for kNoInstance.
void ReleaseInstanceMutex(InstanceHandle& handle);

} // namespace kestrel
