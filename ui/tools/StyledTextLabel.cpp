/*
 * Draws a one-line label made of styled runs and gives screen readers its spoken text. The
 * constructor installs an accessibility factory once per process. The factory wraps each
 * StyledTextLabel in an interface whose Value text is the label's spoken text. paintEvent measures
 * every run at full size and, when their total is wider than the widget, shrinks all runs by one
 * common scale. It draws the runs right-aligned, on a baseline centred vertically from the label's
 * own font.
 */
#include "ui/tools/StyledTextLabel.h"

#include "ui/base/UiFonts.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>


namespace fb {
namespace {

class StyledTextLabelInterface : public QAccessibleWidget {
public:
    explicit StyledTextLabelInterface(StyledTextLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<const StyledTextLabel*>(widget())->spokenText();
        return QAccessibleWidget::text(t);
    }
};

// Any object that is not a StyledTextLabel gets null, which leaves it to other factories or Qt's
// default interface.
QAccessibleInterface* labelFactory(const QString&, QObject* object)
{
    if (auto* label = qobject_cast<StyledTextLabel*>(object))
        return new StyledTextLabelInterface(label);
    return nullptr;
}

// An empty family name keeps the system font's family, so only the size changes with the scale.
QFont runFont(const FontSpec& spec, double scale)
{
    QFont font = systemFont(spec.pointSize * scale);
    if (!spec.name.empty())
        font.setFamily(QString::fromStdString(spec.name));
    return font;
}

} // namespace

StyledTextLabel::StyledTextLabel(QWidget* parent)
    : QWidget(parent)
{
    // The static initializer runs once however many labels are made, so the factory is installed a
    // single time.
    static const bool installed = [] {
        QAccessible::installFactory(labelFactory);
        return true;
    }();
    (void)installed;
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StyledTextLabel::setStyledText(StyledText text, QString spoken)
{
    text_ = std::move(text);
    spoken_ = std::move(spoken);
    update();
}

void StyledTextLabel::setTextColor(const QColor& color)
{
    color_ = color;
    update();
}

FontSpec StyledTextLabel::fontSpec() const
{
    return {font().family().toStdString(), layoutSize(font())};
}

void StyledTextLabel::paintEvent(QPaintEvent*)
{
    double width = 0;
    for (const auto& run : text_.runs)
        width += QFontMetricsF(runFont(run.font, 1)).horizontalAdvance(QString::fromStdString(run.text));
    // Empty text, or runs with no width, draw nothing.
    if (width <= 0)
        return;
    // The whole text shrinks alike, so a raised fraction keeps its proportions.
    const double scale = width > this->width() ? this->width() / width : 1.0;
    const QFontMetricsF base(runFont(fontSpec(), scale));
    // Example: a height of 30, a base font height of 20 and an ascent of 16 put the baseline at 5
    // + 16 = 21.
    const double baseline = (height() - base.height()) / 2 + base.ascent();
    // Right-aligns the text: in a label 100 wide, text 80 wide at scale 1 starts at x 20, and
    // shrunk text starts at 0.
    double x = this->width() - width * scale;

    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color_);
    for (const auto& run : text_.runs) {
        const QFont font = runFont(run.font, scale);
        const QString text = QString::fromStdString(run.text);
        painter.setFont(font);
        // A positive baselineOffset raises the run, by an amount scaled with the font.
        painter.drawText(QPointF(x, baseline - run.baselineOffset * scale), text);
        x += QFontMetricsF(font).horizontalAdvance(text);
    }
}

} // namespace fb
