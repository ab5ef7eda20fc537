// A source of accelerometer samples: the device's sensor, or samples read
// from a file that the scripted mode replays. The angle keypad starts it
// when it appears and stops it when it goes; samples arrive on the
// interface thread, 20 a second.
#pragma once

#include "ui/tools/Acceleration.h"

#include <functional>

namespace fb {

class Accelerometer {
public:
    using Handler = std::function<void(const Acceleration&)>;

    Accelerometer() = default;
    virtual ~Accelerometer() = default;
    Accelerometer(const Accelerometer&) = delete;
    Accelerometer& operator=(const Accelerometer&) = delete;

    virtual bool isAvailable() const = 0;
    // Replaces whoever received the samples before.
    void start(Handler handler);
    void stop();
    bool isActive() const { return bool(handler_); }

    static constexpr int sampleIntervalMs = 50;

protected:
    virtual void startSampling() {}
    virtual void stopSampling() {}
    // Hands a sample to the receiver, which may stop the source meanwhile.
    void deliver(const Acceleration& sample) const;

private:
    Handler handler_;
};

} // namespace fb
