// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Collects the lines the program logs (category: text) while it lives, for
// tests that check a failure is told.

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <string>
#include <vector>

namespace kestrel::test {

class LogCapture {
  public:
    LogCapture() {
        lines_ = &lines;
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext& context, const QString& text) {
                if (lines_)
                    lines_->push_back(std::string(context.category ? context.category : "") + ": " +
                                      text.toStdString());
            });
    }
    ~LogCapture() {
        qInstallMessageHandler(previous_);
        lines_ = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines that hold every one of the given pieces.
    std::vector<std::string> With(std::initializer_list<std::string> pieces) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (std::all_of(pieces.begin(), pieces.end(), [&](const std::string& piece) {
                    return line.find(piece) != std::string::npos;
                }))
                found.push_back(line);
        }
        return found;
    }

    std::vector<std::string> lines;

  private:
    static inline std::vector<std::string>* lines_ = nullptr;
    QtMessageHandler previous_ = nullptr;
};

} // namespace kestrel::test
