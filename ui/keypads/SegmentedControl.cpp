/*
 * Builds a row of checkable segment buttons under a widget that paints the shared rounded outline,
 * the selected segment's fill and the dividers, while each segment paints only its title and its
 * press shade. A click on a segment goes through choose, which calls setSelectedSegmentIndex to
 * check exactly that segment and repaint, and emits valueChanged only when the index changed.
 * layoutSegments sizes the segments from their title widths on every resize and font change.
 * Segments read the control's shownTint while painting, so tint and enabled changes must repaint
 * the segments as well as the control.
 */
#include "ui/keypads/SegmentedControl.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace fb {
namespace {

// The room a title keeps from its segment's sides.
constexpr int kTitleInset = 2;

double titleWidth(const QAbstractButton* segment)
{
    // The width a title needs is its advance plus the inset on both sides and two more pixels of
    // slack; layoutSegments sums these to choose between equal widths and widths based on the
    // titles.
    return QFontMetricsF(segment->font()).horizontalAdvance(segment->text()) + 2 * kTitleInset + 2;
}

// One segment: the control draws the row and the selection behind it; the
// segment draws its title and the shade of a press.
class Segment : public QAbstractButton {
public:
    Segment(const QString& title, const SegmentedControl* control, QWidget* parent)
        : QAbstractButton(parent)
        , control_(control)
    {
        setText(title);
        setCheckable(true);
        // With no focus policy, segments are chosen only by pointer and never take keyboard focus
        // from other widgets.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor tint = control_->shownTint();
        // A press on an unchecked segment shades it with the tint at alpha 40 of 255; the checked
        // segment already lies on the control's solid tint fill.
        if (isDown() && !isChecked())
            painter.fillRect(rect(), QColor(tint.red(), tint.green(), tint.blue(), 40));
        // A title that does not fit even its widened segment is drawn
        // smaller rather than cut.
        const QRect box = rect().adjusted(kTitleInset, 0, -kTitleInset, 0);
        QFont titleFont = font();
        const double needed = QFontMetricsF(titleFont).horizontalAdvance(text());
        // Example: a title needing 60 px in a 40 px box is drawn at 40/60 ≈ 0.67 of its point
        // size; the factor never goes below 0.5.
        if (needed > box.width() && needed > 0)
            titleFont.setPointSizeF(titleFont.pointSizeF() * std::max(0.5, box.width() / needed));
        painter.setFont(titleFont);
        // Titles are white on the selected segment's tint fill and tint-coloured on the white
        // background elsewhere.
        painter.setPen(isChecked() ? QColor(Qt::white) : tint);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text());
    }

private:
    // Not owned: the control is also the segment's Qt parent, so it lives at least as long as the
    // segment.
    const SegmentedControl* control_;
};

} // namespace

SegmentedControl::SegmentedControl(const QStringList& titles, QWidget* parent, const QString& nameSuffix)
    : QWidget(parent)
{
    for (int i = 0; i < titles.size(); ++i) {
        auto* segment = new Segment(titles[i], this, this);
        // For example, title "hours" with suffix "2" gives the object name "key:hours2".
        segment->setObjectName("key:" + titles[i] + nameSuffix);
        // Each lambda captures its own index. Clicking the checked segment toggles it off in
        // QAbstractButton, but choose then re-checks every segment from selected_.
        connect(segment, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        segments_.push_back(segment);
    }
}

QAbstractButton* SegmentedControl::segment(int index) const
{
    // Out-of-range indexes, including -1 for no selection, yield nullptr, and callers use that as
    // their range check.
    return index >= 0 && index < int(segments_.size()) ? segments_[std::size_t(index)] : nullptr;
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    // Any index without a segment clears the selection to -1. Each segment is then checked exactly
    // when it is the selected one, and no signal is sent.
    selected_ = segment(index) ? index : -1;
    for (std::size_t i = 0; i < segments_.size(); ++i)
        segments_[i]->setChecked(int(i) == selected_);
    update();
}

void SegmentedControl::choose(int index)
{
    // The comparison must come first because setSelectedSegmentIndex overwrites selected_.
    // Choosing the already selected segment emits nothing.
    const bool changed = index != selected_;
    setSelectedSegmentIndex(index);
    if (changed)
        emit valueChanged(index);
}

void SegmentedControl::setTintColor(const QColor& color)
{
    tint_ = color;
    update();
    // Segments paint with the tint themselves, so each one is repainted as well.
    for (auto* segment : segments_)
        segment->update();
}

void SegmentedControl::setFont(const QFont& font)
{
    // Segments get the font explicitly and are laid out again, because titleWidth measures each
    // segment's own font.
    QWidget::setFont(font);
    for (auto* segment : segments_)
        segment->setFont(font);
    layoutSegments();
}

QColor SegmentedControl::shownTint() const
{
    QColor tint = tint_;
    // A disabled control draws the tint at 40% opacity, replacing any alpha the tint had.
    if (!isEnabled())
        tint.setAlphaF(0.4f);
    return tint;
}

void SegmentedControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = shownTint();
    // The half-pixel inset makes the 1 px antialiased outline fall on whole pixels instead of
    // being half clipped at the widget's edges.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The corner radius is 4 px, or a quarter of the height on controls shorter than 16 px.
    const double radius = std::min(4.0, height() / 4.0);
    QPainterPath outline;
    outline.addRoundedRect(box, radius, radius);
    painter.fillPath(outline, Qt::white);
    if (QAbstractButton* selected = segment(selected_)) {
        painter.save();
        // The fill is clipped to the outline so the selected segment keeps the rounded corners at
        // either end of the row.
        painter.setClipPath(outline);
        painter.fillRect(selected->geometry(), tint);
        painter.restore();
    }
    painter.setPen(QPen(tint, 1));
    // A divider goes at the left edge of every segment except the first; the border is drawn last
    // so it lies over the edge of the fill.
    for (std::size_t i = 1; i < segments_.size(); ++i) {
        const double x = segments_[i]->geometry().left() + 0.5;
        painter.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
    }
    painter.drawPath(outline);
}

void SegmentedControl::resizeEvent(QResizeEvent*)
{
    layoutSegments();
}

void SegmentedControl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Segments depend on the control's enabled state through shownTint, so an enabled change
    // repaints them too.
    if (event->type() == QEvent::EnabledChange) {
        update();
        for (auto* segment : segments_)
            segment->update();
    }
}

void SegmentedControl::layoutSegments()
{
    // Equal segments while every title fits its share; else each segment
    // is as wide as its title plus an equal part of the room left over.
    const int count = int(segments_.size());
    // With no segments there is nothing to size, and count is used as a divisor below.
    if (count == 0)
        return;
    std::vector<double> titles;
    double total = 0, widest = 0;
    for (const QAbstractButton* segment : segments_) {
        titles.push_back(titleWidth(segment));
        total += titles.back();
        widest = std::max(widest, titles.back());
    }
    // Example: width 300 with title widths 80, 120 and 40. The widest, 120, exceeds the 100 share,
    // so spare is (300 − 240) / 3 = 20 and the right edges fall at 100, 240 and 300. When the
    // titles total more than the width, spare is negative and the width is shared in proportion to
    // the titles.
    const bool equal = widest <= double(width()) / count;
    const double spare = (width() - total) / count;
    double left = 0;
    for (int i = 0; i < count; ++i) {
        double right = equal ? double(width()) * (i + 1) / count
                             : left + (total > 0 && spare < 0 ? titles[std::size_t(i)] * width() / total
                                                              : titles[std::size_t(i)] + spare);
        // The last segment ends exactly at the width, taking up any accumulated rounding.
        if (i == count - 1)
            right = width();
        // Both edges are rounded and the width is taken between them, so neighbouring segments
        // share an edge with no gap or overlap.
        segments_[std::size_t(i)]->setGeometry(int(std::lround(left)), 0, int(std::lround(right)) - int(std::lround(left)),
                                               height());
        left = right;
    }
}

} // namespace fb
