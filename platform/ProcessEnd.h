// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a process that has used the sound output ends.
//
// Qt Multimedia keeps its connection to the sound server in a global object
// that is torn down among the exit-time destructors, and that teardown lets
// go of the connection while the connection's own thread may still be
// handling a message from the server (a device changing state, a stream
// closing). When the two meet, the sound library aborts the process on its
// way out: after a session of play, now and then, the game would end with a
// crash report instead of quietly. Nothing is left to save by then, so the
// program ends without running the exit-time destructors at all.

namespace kestrel {

// Flushes standard output and error, runs the leak check when the build has
// a leak checker (which otherwise runs among the exit-time work), and ends
// the process with `status`. Call it once everything the program owns has
// been destroyed: settings saved, windows gone, the sound output closed.
[[noreturn]] void EndProcess(int status);

} // namespace kestrel
