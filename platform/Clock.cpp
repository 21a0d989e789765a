// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Clock.h"

#include <QTimer>
#include <chrono>

namespace kestrel {

void Clock::After(int ms, const QObject* context, std::function<void()> then) {
    // A precise timer: the card pauses are short and the table's rhythm is
    // heard.
    QTimer::singleShot(ms > 0 ? ms : 0, Qt::PreciseTimer, context, std::move(then));
}

void Clock::Soon(const QObject* context, std::function<void()> then) {
    QTimer::singleShot(0, context, std::move(then));
}

int64_t Clock::NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace kestrel
