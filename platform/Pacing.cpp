#include "platform/Pacing.h"

#include <QCoreApplication>
#include <chrono>
#include <thread>

namespace kestrel {

void Pacing::Sleep(int ms) {
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Pacing::DoEvents() {
    QCoreApplication::processEvents();
}

int64_t Pacing::NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void Pacing::WaitSecondBoundaries(int64_t t0, int boundaries) {
    // Sleep in short steps so the wait ends close to the boundary without
    // busy-waiting; a test's clock decides when it is over.
    while (NowSeconds() - t0 < boundaries)
        Sleep(20);
}

} // namespace kestrel
