// The field rows' measures that the pop-up list panels are sized by: the
// units picker, the list keypad and the clipboard panels. They are the topic
// screen's field metrics; the keypads sit below the topic screen, so it hands
// them down whenever it changes them.
#pragma once

#include <QFont>
#include <QSizeF>

namespace fb {

struct PanelMetrics {
    QSizeF unitsSize;
    QSizeF unitsActiveSize;
    QFont unitsFont;
    double spacing = 0;

    // One setting for the whole program.
    static const PanelMetrics& current();
    static void setCurrent(const PanelMetrics& metrics);
};

} // namespace fb
