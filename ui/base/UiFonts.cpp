/*
 * Turns sizes in layout pixels into Qt point sizes and back, using the primary screen's logical
 * vertical resolution.
 */
#include "ui/base/UiFonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace fb {
namespace {

double pointsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 72.0;
    // At 96 dpi a pixel is 0.75 points; without a screen, 72 dpi makes them equal.
    return dpi > 0 ? 72.0 / dpi : 1.0;
}

} // namespace

QFont systemFont(double size, bool bold)
{
    QFont font = QGuiApplication::font();
    // Size 16 at 96 dpi gives 12 points; sizes under 0.5 are raised to 0.5.
    font.setPointSizeF(std::max(size, 0.5) * pointsPerPixel());
    font.setBold(bold);
    return font;
}

double readableMeasure(const QFont& font)
{
    return 70 * QFontMetricsF(font).averageCharWidth();
}

QRect readableColumn(const QRect& area)
{
    const int width = std::min(area.width(), int(readableMeasure(systemFont(15))));
    return {area.x() + (area.width() - width) / 2, area.y(), width, area.height()};
}

double layoutSize(const QFont& font)
{
    // A font sized in pixels is already in layout points.
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() / pointsPerPixel();
}

} // namespace fb
