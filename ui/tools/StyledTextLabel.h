// A one-line label of styled runs (a length with its raised fraction) that
// shrinks the whole text to fit its width. A screen reader and the dump read
// its spoken text as the element's value.
#pragma once

#include "core/value/StyledText.h"

#include <QColor>
#include <QWidget>

namespace fb {

class StyledTextLabel : public QWidget {
    Q_OBJECT

public:
    explicit StyledTextLabel(QWidget* parent = nullptr);

    // spoken is the same text in one run of characters, as a screen reader
    // and the dump read it (a fraction as raised and lowered digits).
    void setStyledText(StyledText text, QString spoken);
    const StyledText& styledText() const { return text_; }
    const QString& spokenText() const { return spoken_; }
    void setTextColor(const QColor& color);
    // The font runs are measured against; its size in layout points is what
    // the runs' FontSpec sizes are made from.
    FontSpec fontSpec() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StyledText text_;
    QString spoken_;
    QColor color_ = Qt::white;
};

} // namespace fb
