/*
 * Builds and lays out the widgets of a field's row. The constructor always makes the label, value
 * and separator, makes the outline and clear button only for a style with an outline, and makes
 * the units label only for the numeric shape; later code checks those pointers before use.
 * inactiveRects measures from the texts already set, and layoutInactive or layoutActive then place
 * every child from a FieldRects, switching background, fonts, alignment and wrapping between the
 * two forms. setValue and setUnits keep the accessible value in step, and shakeValue animates the
 * value label's position and brings it back home.
 */
#include "ui/topic/ValueRow.h"

#include "ui/topic/FieldController.h"
#include "ui/topic/FieldFonts.h"
#include "ui/topic/FieldRects.h"
#include "ui/base/FittingLabel.h"
#include "ui/keypads/KeypadController.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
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

// The clear button of an active entry row: a grey disc with a white cross,
// faded as the row's other marks are.
class ClearButton : public QAbstractButton {
public:
    explicit ClearButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        setObjectName("clearButton");
        setAccessibleName("Clear");
        setToolTip("Clear (Delete)");
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pressed button is drawn fainter.
        painter.setOpacity(isDown() ? 0.3 : 0.6);
        // A 30 by 20 button gives a disc of side 12 centred in it, cross arms 3.6 from the centre
        // each way, and a pen 1.2 wide.
        const double side = std::min(width(), height()) * 0.6;
        const QRectF disc(QRectF(rect()).center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::gray);
        painter.drawEllipse(disc);
        painter.setPen(QPen(Qt::white, std::max(1.0, side / 10)));
        const double k = side * 0.3;
        painter.drawLine(disc.center() + QPointF(-k, -k), disc.center() + QPointF(k, k));
        painter.drawLine(disc.center() + QPointF(-k, k), disc.center() + QPointF(k, -k));
    }
};

} // namespace

// The box around a value: clear while the row is inactive, pale blue with a
// light grey border while it is active.
class ValueRow::Outline : public QWidget {
public:
    explicit Outline(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName("outline");
        // The box paints behind the value, so mouse events pass through it to the widgets of the
        // row.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setActive(bool active)
    {
        active_ = active;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!active_)
            return;
        QPainter painter(this);
        const double w = KeypadController::defaultBorderWidth();
        painter.setPen(QPen(Qt::lightGray, w));
        painter.setBrush(QColor::fromRgbF(0.898f, 0.949f, 1));
        // The rect is inset by half the pen width so the whole border stroke lies inside the
        // widget; with w of 1 the inset is 0.5.
        painter.drawRect(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2));
    }

private:
    bool active_ = false;
};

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
        outline_ = new Outline(this);
        // Lowered so the value and units paint over the box.
        outline_->lower();
        clearButton_ = new ClearButton(this);
        // Hidden until layoutActive shows it.
        clearButton_->hide();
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
        // Colour and cursor of the units start from the style through the same path later changes
        // take.
        setTappableUnits(style.tappableUnits);
    }
}

QWidget* ValueRow::outline() const
{
    return outline_;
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
    // A centred row has no units label, so units are ignored.
    if (!units_)
        return;
    units_->setText(QString::fromStdString(units));
    refreshAccessibleValue();
}

void ValueRow::setTappableUnits(bool tappable)
{
    if (!units_)
        return;
    // style_ is updated too, so the stored style matches what the units show.
    style_.tappableUnits = tappable;
    units_->setTextColor(tappable ? kTappable : Qt::black);
    units_->setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ValueRow::refreshAccessibleValue()
{
    QString text = value_->text().trimmed();
    // Value "12.5 " with units "km" gives "12.5 km"; with blank units it is "12.5".
    if (units_ && !units_->text().trimmed().isEmpty())
        text += " " + units_->text().trimmed();
    setAccessibleValue(text);
}

FieldRects ValueRow::inactiveRects(double width) const
{
    // Measured from the current texts, so the label and value must be set first.
    return controlRectsWithWidth(width, label_->text().toStdString(),
                                 {value_->text().toStdString(), style_.shape == ValueRowStyle::CentredValue,
                                  style_.valueMinimumScale});
}

void ValueRow::layoutInactive(const FieldRects& r, double y)
{
    setBackground(Qt::white);
    setGeometry(pixelRect({0, y, r.fieldControl.width(), r.fieldControl.height()}));
    if (outline_)
        outline_->setActive(false);
    if (clearButton_)
        clearButton_->hide();
    label_->setFont(FieldFonts::labelFont());
    label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A label wraps only where its rectangle has room for two lines; a
    // one-line rectangle fits the label's own width, which rounding must
    // not cut into a second line.
    label_->setWordWrap(r.label.height() > 1.5 * FieldFonts::labelSize().height());
    label_->setGeometry(pixelRect(r.label).adjusted(0, 0, 1, 0));
    separator_->setGeometry(pixelRect(r.separator));
    value_->setFont(FieldFonts::numericFont());
    value_->setWordWrap(r.value.height() > 1.5 * FieldFonts::numericSize().height());
    // A centred value spans r.value and no units label is placed; the numeric branch uses units_,
    // which the constructor always makes for that shape.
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

void ValueRow::layoutActive(const FieldRects& r, double y, double keypadHeight, bool showClear)
{
    // The row's height adds the keypad and the bottom border: a control 44 high with a 200 keypad
    // and a border of 1 gives 245.
    setBackground(QColor::fromRgbF(1, 1, 0.85f));
    setGeometry(pixelRect(
        {0, y, r.fieldControl.width(), r.fieldControl.height() + keypadHeight + FieldFonts::bottomBorder()}));
    label_->setFont(FieldFonts::boldLabelFont());
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_->setWordWrap(false);
    label_->setGeometry(pixelRect(r.label));
    separator_->setGeometry(pixelRect(r.separator));
    value_->setFont(FieldFonts::numericActiveFont());
    value_->setWordWrap(false);
    value_->setGeometry(pixelRect(style_.shape == ValueRowStyle::CentredValue ? r.value : r.numeric));
    if (outline_) {
        outline_->setGeometry(
            pixelRect(style_.shape == ValueRowStyle::CentredValue ? r.valueOutline : r.numericOutline));
        outline_->setActive(true);
    }
    if (units_) {
        units_->setFont(FieldFonts::unitsActiveFont());
        units_->setGeometry(pixelRect(r.units));
    }
    if (clearButton_) {
        clearButton_->setGeometry(pixelRect(r.clearButton));
        // Shown or hidden on each active pass, from the caller's choice.
        clearButton_->setVisible(showClear);
        // Kept above the value label it overlaps.
        clearButton_->raise();
    }
}

void ValueRow::shakeValue()
{
    // A shake under way ends first, so that the value comes back where it
    // belongs.
    if (shake_)
        shake_->setCurrentTime(shake_->totalDuration());
    // Read only after an earlier shake has been ended, since ending puts the value back at that
    // shake's end value, its home.
    const QPoint home = value_->pos();
    auto* shake = new QPropertyAnimation(value_, "pos", this);
    shake->setObjectName("refusal");
    shake->setDuration(kShake);
    // Keyframes at 1/6 to 5/6 of the run move the value by 6, -6, 4, -4 and 2 pixels; with kShake
    // at 300 ms that is one step every 50 ms, starting and ending at home.
    const int swings[] = {6, -6, 4, -4, 2};
    for (int i = 0; i < 5; ++i)
        shake->setKeyValueAt((i + 1) / 6.0, home + QPoint(swings[i], 0));
    shake->setStartValue(home);
    shake->setEndValue(home);
    // shake_ is a QPointer, so it turns null when the finished animation deletes itself, and the
    // check at the top then skips.
    shake_ = shake;
    shake->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace fb
