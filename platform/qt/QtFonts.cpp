#include "platform/qt/QtFonts.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace fb {

QFont toQFont(const TextFont& font)
{
    QFont q = font.family.empty() ? QGuiApplication::font() : QFont(QString::fromStdString(font.family));
    // Qt needs a positive, finite size; markup can ask for anything.
    const double size = std::isfinite(font.pointSize) ? font.pointSize : 1;
    q.setPointSizeF(std::clamp(size, 0.01, 10000.0));
    q.setBold(font.bold);
    q.setItalic(font.italic);
    // Words are measured and placed one by one; kerning inside a word would
    // make its drawn width differ from the sum of its letters.
    q.setKerning(false);
    return q;
}

QFontMetricsF metricsFor(const QFont& font)
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(kDotsPerMeter72);
        image.setDotsPerMeterY(kDotsPerMeter72);
        return image;
    }();
    return QFontMetricsF(font, &device);
}

} // namespace fb
