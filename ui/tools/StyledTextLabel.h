// A one-line label of styled runs (a length with its raised fraction) that
// shrinks the whole text to fit its width. A screen reader and the dump read
// its text as the element's value.
#pragma once

#include "core/value/StyledText.h"

#include <QColor>
#include <QWidget>

namespace fb {

class StyledTextLabel : public QWidget {
    Q_OBJECT

public:
    explicit StyledTextLabel(QWidget* parent = nullptr);

    void setStyledText(StyledText text);
    const StyledText& styledText() const { return text_; }
    QString plainText() const { return QString::fromStdString(text_.plainText()); }
    void setTextColor(const QColor& color);
    // The font runs are measured against; its size in layout points is what
    // the runs' FontSpec sizes are made from.
    FontSpec fontSpec() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StyledText text_;
    QColor color_ = Qt::white;
};

} // namespace fb
