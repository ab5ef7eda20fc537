#include "ui/tools/Accelerometer.h"

namespace fb {

void Accelerometer::start(Handler handler)
{
    const bool wasActive = isActive();
    handler_ = std::move(handler);
    if (!wasActive && handler_)
        startSampling();
}

void Accelerometer::stop()
{
    if (!isActive())
        return;
    handler_ = nullptr;
    stopSampling();
}

void Accelerometer::deliver(const Acceleration& sample) const
{
    // A copy: the receiver may stop the source, which drops the handler.
    if (const Handler handler = handler_)
        handler(sample);
}

} // namespace fb
