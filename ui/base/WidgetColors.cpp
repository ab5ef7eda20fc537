/*
 * Builds greys from one level and fills a widget's background; setAutoFillBackground makes the
 * palette's Window colour get painted.
 */
#include "ui/base/WidgetColors.h"

#include <QWidget>

namespace fb {

QColor whiteLevel(double white)
{
    return QColor::fromRgbF(float(white), float(white), float(white));
}

void fillBackground(QWidget* view, const QColor& color)
{
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
}

} // namespace fb
