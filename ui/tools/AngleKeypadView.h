// The angle sensor's instrument: a horizontal and a vertical spirit-level
// bar with their bubbles, a dial with a needle, the phone pictogram and the
// word a tap would perform. Drawn anew from its fields and its size; its
// background is clear, so the keypad's ground shows through.
#pragma once

#include "ui/base/AccessibleItem.h"
#include "ui/tools/AngleDialMetrics.h"

#include <QFont>
#include <QWidget>

namespace fb {

class AngleKeypadView : public QWidget, public AccessibleItemSource {
    Q_OBJECT

public:
    explicit AngleKeypadView(QWidget* parent);

    float topBubbleOffset = 0;
    float sideBubbleOffset = 0;
    float pointerAngle = 0; // degrees, 0 straight up
    QString text;           // "Pause" or "Start"
    QString hint;           // over the dial while there is no reading to show
    QString reading;        // the angle the field was given
    InterfaceOrientation orientation = InterfaceOrientation::Portrait;

    // Places the bubbles and the needle for an angle x in degrees, x in [-180, 180].
    void calcOffsets(float x);
    // The font text is drawn in: the big keypad font, or a smaller one when
    // the text is wider than the dial allows.
    QFont textFont() const;

    std::vector<AccessibleItem> accessibleItems() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AngleDialMetrics metrics() const { return AngleDialMetrics(width(), height()); }
    void drawLevels(QPainter& painter, const AngleDialMetrics& m) const;
    void drawDial(QPainter& painter, const AngleDialMetrics& m) const;
    void drawPhoneWithFrame(QPainter& painter, const QRectF& frame) const;
    void drawNeedle(QPainter& painter, const AngleDialMetrics& m) const;
    QRectF textRect(const AngleDialMetrics& m) const;
    QRectF hintRect(const AngleDialMetrics& m) const;
};

} // namespace fb
