// Coalesces the state-file writes of fast typing: a search asks for a save
// on every keystroke, and the file is written at most once a second, always
// within a second of the first request, and at the latest when flushed or
// destroyed, so no request is ever lost.
#pragma once

#include <QTimer>

namespace fb {

class Library;

class StateSaveTimer {
public:
    static constexpr int kDelay = 1000;

    explicit StateSaveTimer(Library* library);
    ~StateSaveTimer();
    StateSaveTimer(const StateSaveTimer&) = delete;
    StateSaveTimer& operator=(const StateSaveTimer&) = delete;

    void request();
    void flush();
    bool pending() const { return timer_.isActive(); }

private:
    Library* library_;
    QTimer timer_;
};

} // namespace fb
