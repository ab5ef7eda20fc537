// The turn between the two pages of the tape list: the page in front turns
// away about its vertical middle, its left edge coming forward, and the
// other page turns in behind it. Drawn from snapshots of both pages over
// them; at the end the new page is in front and the old one hidden.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace fb {

class TapePageFlip : public QWidget {
    Q_OBJECT

public:
    // The pages are siblings; the flip takes from's frame for both and
    // belongs to their parent.
    static TapePageFlip* flip(QWidget* from, QWidget* to, int durationMs);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TapePageFlip(QWidget* from, QWidget* to);
    void finish();

    QWidget* to_;
    QWidget* from_;
    QPixmap fromShot_, toShot_;
    double progress_ = 0;
};

} // namespace fb
