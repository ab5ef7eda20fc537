// A label that shrinks its font to fit its width down to a least scale, then
// cuts the text off at the end; one that wraps keeps its font and breaks its
// text between words, or within a word too long for a line. It has a second
// colour for while its row is pressed or selected.
#pragma once

#include <QColor>
#include <QLabel>

namespace fb {

class FittingLabel : public QLabel {
    Q_OBJECT

public:
    explicit FittingLabel(QWidget* parent = nullptr);

    // 1 keeps the font as it is; 0.8 lets it shrink to 80 % of its size.
    void setMinimumScale(double scale);
    double minimumScale() const { return minimumScale_; }
    void setTextColor(const QColor& color);
    void setHighlightedTextColor(const QColor& color);
    QColor textColor() const { return textColor_; }
    QColor highlightedTextColor() const { return highlightedColor_; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // The font the text is drawn in at the label's current width.
    QFont fittedFont() const;

    // Whether the text fits the width in the font shrunk to the scale.
    static bool fitsInWidth(const QString& text, const QFont& font, double width, double scale);
    // The height of the lines the text takes when it wraps in the width.
    static double heightInWidth(const QString& text, const QFont& font, double width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double minimumScale_ = 1.0;
    QColor textColor_ = Qt::black;
    QColor highlightedColor_;
    bool highlighted_ = false;
};

} // namespace fb
