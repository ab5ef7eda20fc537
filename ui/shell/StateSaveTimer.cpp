#include "ui/shell/StateSaveTimer.h"

#include "core/library/Library.h"

namespace fb {

StateSaveTimer::StateSaveTimer(Library* library) : library_(library)
{
    timer_.setSingleShot(true);
    timer_.setInterval(kDelay);
    QObject::connect(&timer_, &QTimer::timeout, [this] { library_->saveStates(); });
}

StateSaveTimer::~StateSaveTimer()
{
    flush();
}

void StateSaveTimer::request()
{
    // Not restarted by later requests: the first one is written within a second.
    if (!timer_.isActive())
        timer_.start();
}

void StateSaveTimer::flush()
{
    if (!timer_.isActive())
        return;
    timer_.stop();
    library_->saveStates();
}

} // namespace fb
