/*
 * Builds a keypad of seven labelled switches positioned from a reading-order table. Labels and
 * switches are both indexed by weekday, so bit d of the flags belongs to switches_[d]. configure
 * sets the switches from the flags without signals; a user toggle goes through weekdaysChanged,
 * which rebuilds the flags from every switch and sends them to the field. Arrow keys move through
 * the table order, held in keyboardPlace_, and pointAt moves the outline from one switch to the
 * next.
 */
#include "ui/keypads/WeekdayKeypadController.h"

#include "core/value/CalcValue.h"
#include "ui/base/FittingLabel.h"
#include "ui/base/UiFonts.h"
#include "ui/keypads/FieldEditor.h"
#include "ui/keypads/KeypadFonts.h"
#include "ui/keypads/KeypadPanel.h"
#include "ui/keypads/WeekdaySwitch.h"

#include <QFontMetricsF>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>

namespace fb {
namespace {

// Where each day sits: row 1 to 5 and the left (0) or right (1) column.
struct DayPlace {
    int weekday; // 0 Sunday … 6 Saturday
    const char* name;
    const char* object;
    int row, column;
};

// In reading order, which is also the order the arrows move in.
constexpr DayPlace kPlaces[] = {
    {1, "Mon", "monButton", 1, 0}, {0, "Sun", "sunButton", 1, 1}, {2, "Tue", "tueButton", 2, 0},
    {3, "Wed", "wedButton", 3, 0}, {4, "Thu", "thuButton", 4, 0}, {5, "Fri", "friButton", 5, 0},
    {6, "Sat", "satButton", 5, 1},
};

FittingLabel* makeLabel(const QString& text, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new FittingLabel(parent);
    label->setText(text);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextColor(QColor(64, 64, 64));
    // Labels may shrink to 60% of their font to fit.
    label->setMinimumScale(0.6);
    return label;
}

} // namespace

WeekdayKeypadController::WeekdayKeypadController(FieldEditor* fieldController)
    : KeypadController(fieldController)
    , background_(new KeypadPanel(keypadView()))
    , title_(makeLabel("Select the days of the week:", Qt::AlignLeft, keypadView()))
{
    keypadView()->setObjectName("keypad");
    title_->setObjectName("weekdayTitle");
    for (int placeIndex = 0; placeIndex < int(std::size(kPlaces)); ++placeIndex) {
        const DayPlace& place = kPlaces[placeIndex];
        FittingLabel* label = makeLabel(place.name, Qt::AlignRight, keypadView());
        // These arrays are indexed by weekday, not by table order, so Monday's label is labels_[1]
        // even though Monday is the first place.
        labels_[std::size_t(place.weekday)] = label;
        auto* daySwitch = new WeekdaySwitch(keypadView());
        daySwitch->setObjectName(place.object);
        daySwitch->setText(place.name);
        // Each toggle from a click or Space recomputes the whole flag set; configure blocks these
        // signals, so its changes never reach weekdaysChanged.
        QObject::connect(daySwitch, &WeekdaySwitch::toggled, keypadView(), [this] { weekdaysChanged(); });
        // The switch clicked last is the one Space toggles next.
        QObject::connect(daySwitch, &WeekdaySwitch::clicked, keypadView(), [this, placeIndex] { pointAt(placeIndex); });
        switches_[std::size_t(place.weekday)] = daySwitch;
    }
    const ValuePtr value = fieldController->currentValue();
    // A missing or non-finite value gives 0. Otherwise the value is clamped to 0–127, the seven
    // bits, and truncated, so 3.9 becomes 3, which is Sunday and Monday.
    configure(value && std::isfinite(value->numericValue()) ? int(std::clamp(value->numericValue(), 0.0, 127.0))
                                                             : 0);
}

void WeekdayKeypadController::createButtonsInRect(const QRectF& rect)
{
    // The field rows' spacing: the width of a digit at half the text size.
    const double s = QFontMetricsF(systemFont(0.5 * bodyTextSize() * KeypadFonts::fontFactor())).horizontalAdvance("1");
    // The grid is tenths across and sixths down. The title fills row 0; each day sits in rows 1–5
    // at x for column 0 or x plus five tenths for column 1, with a label two tenths wide followed
    // by a switch three tenths wide.
    const float f = float(rect.width()) / 10;
    const float g = float(rect.height()) / 6;
    background_->setGeometry(rect.toRect());
    const QFont font = KeypadFonts::keypadSmallFont();
    title_->setGeometry(QRectF(rect.x() + s, rect.y(), 10 * f - 2 * s, g).toRect());
    title_->setFont(font);
    for (const DayPlace& place : kPlaces) {
        const double x = rect.x() + place.column * 5 * f;
        const double y = rect.y() + place.row * g;
        FittingLabel* label = labels_[std::size_t(place.weekday)];
        // The label is cut short by s on the right and bottom, leaving a gap before its switch.
        label->setGeometry(QRectF(x, y, 2 * f - s, g - s).toRect());
        label->setFont(font);
        switches_[std::size_t(place.weekday)]->setGeometry(QRectF(x + 2 * f, y, 3 * f, g).toRect());
    }
}

void WeekdayKeypadController::configure(int flags)
{
    weekdayFlags_ = flags;
    for (std::size_t day = 0; day < switches_.size(); ++day) {
        // Signals are blocked so that setting the switches does not send the flags back to the
        // field through weekdaysChanged.
        const QSignalBlocker quiet(switches_[day]);
        // Example: flags 34 = 32 + 2 turn on Monday (bit 1) and Friday (bit 5).
        switches_[day]->setChecked(flags & (1 << day));
    }
}

void WeekdayKeypadController::weekdaysChanged()
{
    int flags = 0;
    for (std::size_t day = 0; day < switches_.size(); ++day) {
        if (switches_[day]->isChecked())
            flags |= 1 << day;
    }
    weekdayFlags_ = flags;
    if (fieldController())
        fieldController()->changeDoubleValue(flags);
}

void WeekdayKeypadController::clear()
{
    // configure sends no signals, so the field is told about the 0 directly.
    configure(0);
    if (fieldController())
        fieldController()->changeDoubleValue(0);
}

bool WeekdayKeypadController::keyboardKey(const QKeyEvent& event)
{
    constexpr int count = int(std::size(kPlaces));
    switch (event.key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        // The first press lands on Monday, place 0. After that the position wraps, so Down from
        // Saturday, place 6, returns to 0.
        pointAt(keyboardPlace_ < 0 ? 0 : (keyboardPlace_ + 1) % count);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
        // Adding count before the modulus keeps the result non-negative: Up from place 0 gives 6,
        // Saturday.
        pointAt(keyboardPlace_ < 0 ? 0 : (keyboardPlace_ + count - 1) % count);
        return true;
    case Qt::Key_Space:
        // Space before any arrow first points at Monday and then toggles it.
        if (keyboardPlace_ < 0)
            pointAt(0);
        switches_[std::size_t(kPlaces[keyboardPlace_].weekday)]->toggle();
        return true;
    default:
        return false;
    }
}

void WeekdayKeypadController::pointAt(int place)
{
    // The previous switch's outline is cleared first, so only one switch is outlined at a time.
    if (keyboardPlace_ >= 0)
        switches_[std::size_t(kPlaces[keyboardPlace_].weekday)]->setKeyboardCurrent(false);
    keyboardPlace_ = place;
    switches_[std::size_t(kPlaces[place].weekday)]->setKeyboardCurrent(true);
}

} // namespace fb
