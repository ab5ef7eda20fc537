#include "ui/topic/ValueRow.h"

#include "ui/topic/FieldController.h"
#include "ui/topic/FieldFonts.h"
#include "ui/topic/FieldRects.h"
#include "ui/base/FittingLabel.h"

#include <QLabel>
#include <QRegularExpression>

namespace fb {
namespace {

const QColor kTappable = QColor::fromRgbF(0, 0.5f, 1);
const QColor kDarkGrey = QColor::fromRgbF(0.333f, 0.333f, 0.333f);

void setTextColor(QLabel* label, const QColor& color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

// Labels may hold markup; a label shows its words.
QString withoutTags(const std::string& text)
{
    static const QRegularExpression tag("<[^>]*>");
    return QString::fromStdString(text).remove(tag);
}

} // namespace

ValueRow::ValueRow(const std::string& fieldId, const ValueRowStyle& style, QWidget* parent)
    : FieldRow(parent)
    , style_(style)
    , label_(new QLabel(this))
    , value_(new FittingLabel(this))
    , separator_(makeSeparatorLine(this, {}))
{
    setObjectName(QString::fromStdString("field:" + fieldId));
    label_->setObjectName("label");
    label_->setTextFormat(Qt::PlainText);
    setTextColor(label_, kDarkGrey);
    if (style.outline) {
        outline_ = new QWidget(this);
        outline_->setObjectName("outline");
        outline_->lower();
    }
    value_->setObjectName("value");
    value_->setMinimumScale(style.valueMinimumScale);
    value_->setAlignment(style.shape == ValueRowStyle::CentredValue ? Qt::AlignCenter
                                                                    : Qt::AlignRight | Qt::AlignVCenter);
    value_->setTextColor(style.tappableValue ? kTappable : Qt::black);
    if (style.tappableValue)
        value_->setCursor(Qt::PointingHandCursor);
    if (style.shape == ValueRowStyle::NumericWithUnits) {
        units_ = new FittingLabel(this);
        units_->setObjectName("units");
        units_->setMinimumScale(0.7);
        units_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setTappableUnits(style.tappableUnits);
    }
}

void ValueRow::setLabel(const std::string& label)
{
    label_->setText(withoutTags(label));
    setAccessibleName(label_->text());
}

void ValueRow::setValue(const std::string& value)
{
    value_->setText(QString::fromStdString(value));
    refreshAccessibleValue();
}

void ValueRow::setUnits(const std::string& units)
{
    if (!units_)
        return;
    units_->setText(QString::fromStdString(units));
    refreshAccessibleValue();
}

void ValueRow::setTappableUnits(bool tappable)
{
    if (!units_)
        return;
    style_.tappableUnits = tappable;
    units_->setTextColor(tappable ? kTappable : Qt::black);
    units_->setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ValueRow::refreshAccessibleValue()
{
    QString text = value_->text().trimmed();
    if (units_ && !units_->text().trimmed().isEmpty())
        text += " " + units_->text().trimmed();
    setAccessibleValue(text);
}

void ValueRow::layoutInactive(const FieldRects& r, double y)
{
    setBackground(Qt::white);
    setGeometry(pixelRect({0, y, r.fieldControl.width(), r.fieldControl.height()}));
    label_->setFont(FieldFonts::labelFont());
    label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A label wraps only where its rectangle has room for two lines; a
    // one-line rectangle fits the label's own width, which rounding must
    // not cut into a second line.
    label_->setWordWrap(r.label.height() > 1.5 * FieldFonts::labelSize().height());
    label_->setGeometry(pixelRect(r.label).adjusted(0, 0, 1, 0));
    separator_->setGeometry(pixelRect(r.separator));
    value_->setFont(FieldFonts::numericFont());
    if (style_.shape == ValueRowStyle::CentredValue) {
        value_->setGeometry(pixelRect(r.value));
        if (outline_)
            outline_->setGeometry(pixelRect(r.valueOutline));
    } else {
        value_->setGeometry(pixelRect(r.numeric));
        if (outline_)
            outline_->setGeometry(pixelRect(r.numericOutline));
        units_->setFont(FieldFonts::unitsFont());
        units_->setGeometry(pixelRect(r.units));
    }
}

} // namespace fb
