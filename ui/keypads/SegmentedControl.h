// A row of segments of which one is selected, as keypads and the calculator
// use it to switch modes and panels. Each segment is a button named "key:"
// and its title (plus a suffix where two controls of one screen share a
// title). Choosing a segment emits valueChanged; setting it does not.
#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <vector>

class QAbstractButton;

namespace fb {

class SegmentedControl : public QWidget {
    Q_OBJECT

public:
    SegmentedControl(const QStringList& titles, QWidget* parent, const QString& nameSuffix = {});

    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int index);
    // The colour of the border, the dividers and the selected segment.
    void setTintColor(const QColor& color);
    QColor tintColor() const { return tint_; }
    // The tint as drawn: faded while the control is disabled.
    QColor shownTint() const;
    void setFont(const QFont& font);
    QAbstractButton* segment(int index) const;

signals:
    void valueChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void choose(int index);
    void layoutSegments();

    std::vector<QAbstractButton*> segments_;
    int selected_ = -1;
    QColor tint_ = Qt::darkGray;
};

} // namespace fb
