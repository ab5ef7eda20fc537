// The picture of a column flying onto the tape: a snapshot of the column
// moves along a curve into the top-left corner, shrinking to a tenth and
// fading, over half a second; then the column shows again as it was.
#pragma once

#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

namespace fb {

class TapeFlight : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDuration = 500;

    // Covers the column with its own snapshot; the flight belongs to parent.
    TapeFlight(QWidget* column, QWidget* parent);
    // Deletes itself when it lands.
    void start();
    // Where the snapshot is at a point of the flight (0 to 1), and its opacity.
    static QRectF frameAt(const QSizeF& size, double t);
    static double opacityAt(double t) { return 1.0 - 0.9 * t; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap snapshot_;
    QVariantAnimation animation_;
    double t_ = 0;
};

} // namespace fb
