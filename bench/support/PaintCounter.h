// Counts the paints that reach the objects it filters: installed on a
// widget, that widget's; on the application, every widget's.
#pragma once

#include <QEvent>
#include <QObject>

namespace fb::bench {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace fb::bench
