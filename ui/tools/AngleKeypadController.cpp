#include "ui/tools/AngleKeypadController.h"

#include "core/library/Library.h"
#include "core/library/UnitType.h"
#include "ui/base/AlertView.h"
#include "ui/keypads/FieldEditor.h"
#include "ui/keypads/KeyCodes.h"
#include "ui/keypads/KeypadButton.h"
#include "ui/keypads/KeypadPanel.h"
#include "ui/keypads/KeypadRegistry.h"
#include "ui/keypads/NumericKeypadController.h"
#include "ui/tools/Accelerometer.h"
#include "ui/tools/AngleKeypadView.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>
#include <limits>
#include <numbers>

namespace fb {
namespace {

// The whole keypad is the tap target; it shows nothing of its own, and
// tells a screen reader the word the instrument draws.
class ClearButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent*) override {}
};

bool sameUnit(const Units& a, const Units& b)
{
    return a.unitsId == b.unitsId && a.entry == b.entry && a.label == b.label && a.title == b.title
        && a.factor == b.factor && a.offset == b.offset;
}

// The field tells its units but not their family; the library's families
// are few, and the one that holds these units is the one to convert in.
std::unique_ptr<UnitType> familyHolding(const Units& units, Library* library)
{
    if (!library || !library->unitTypes)
        return nullptr;
    for (const auto& [unitTypeId, record] : *library->unitTypes) {
        auto family = std::make_unique<UnitType>(unitTypeId, library);
        if (const Units* member = family->unitsForUnitsId(units.unitsId); member && sameUnit(*member, units))
            return family;
    }
    return nullptr;
}

const QString noSensor = "No tilt sensor";
const QString flatHint = "Tilt up to measure";

} // namespace

AngleKeypadController::AngleKeypadController(FieldEditor* fieldController, Accelerometer* accelerometer)
    : KeypadController(fieldController)
    , accelerometer_(accelerometer)
    , angleView_(nullptr)
    , okButton_(nullptr)
    , ground_(new KeypadPanel(keypadView()))
{
    keypadView()->setObjectName("keypad");
    angleView_ = new AngleKeypadView(ground_);
    okButton_ = new ClearButton(ground_);
    okButton_->setObjectName("okButton");
    okButton_->setFocusPolicy(Qt::NoFocus);
    okButton_->setCursor(Qt::PointingHandCursor);
    if (!hasSensor()) {
        angleView_->text = noSensor;
        numberKeys_ = NumericKeypadController::makeKeys(ground_, [this](int code) { typeCode(code); });
    }
    okButton_->setAccessibleName(angleView_->text);
    QObject::connect(okButton_, &QAbstractButton::clicked, this, [this] { keyPressed(okButtonTag); });
    keypadView()->installEventFilter(this);
}

AngleKeypadController::~AngleKeypadController()
{
    // The base deletes the view after this object is gone: no events of its
    // may reach here by then.
    if (keypadView())
        keypadView()->removeEventFilter(this);
    disappeared();
}

void AngleKeypadController::createButtonsInRect(const QRectF& rect)
{
    ground_->setGeometry(rect.toRect());
    QRect frame(0, 0, ground_->width(), ground_->height());
    if (!numberKeys_.empty()) {
        // The instrument keeps a squarish share on the left; the keys take
        // the rest, at least half of a narrow keypad.
        frame.setWidth(int(std::min(0.5 * frame.width(), 1.2 * frame.height())));
        NumericKeypadController::layoutKeys(numberKeys_,
                                            QRectF(frame.width(), 0, ground_->width() - frame.width(), frame.height()));
    }
    angleView_->setGeometry(frame);
    okButton_->setGeometry(frame);
    angleView_->orientation = orientation();
    if (shownAngle_)
        angleView_->calcOffsets(*shownAngle_);
    angleView_->update();
}

bool AngleKeypadController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == keypadView()) {
        if (event->type() == QEvent::Show)
            appeared();
        else if (event->type() == QEvent::Hide)
            disappeared();
    }
    return QObject::eventFilter(watched, event);
}

void AngleKeypadController::appeared()
{
    angleView_->orientation = orientation();
    typed_.reset();
    if (!hasSensor())
        return;
    accelerometer_->start([this](const Acceleration& sample) { handleAcceleration(sample); });
    showInstructions();
}

void AngleKeypadController::disappeared()
{
    if (accelerometer_ && accelerometer_->isActive())
        accelerometer_->stop();
}

void AngleKeypadController::showInstructions()
{
    Library* library = fieldController() ? fieldController()->library() : nullptr;
    if (instructed_ || !library || !library->showAngleInstructions || !keypadView()->window())
        return;
    instructed_ = true;
    new AlertView(keypadView()->window(), "Angle Sensor",
                  "Tap center dial to stop the angle sensor and lock in the current angle. "
                  "Tap again to restart the angle sensor.",
                  {{"OK", nullptr, true}, {"Don't remind me again.", [library] {
                                               library->showAngleInstructions = false;
                                               library->saveStates();
                                           }}});
}

bool AngleKeypadController::hasSensor() const
{
    return accelerometer_ && accelerometer_->isAvailable();
}

void AngleKeypadController::showWord(const QString& word)
{
    angleView_->text = word;
    okButton_->setAccessibleName(word);
    angleView_->update();
}

void AngleKeypadController::pause()
{
    // Nor does the reading start by itself with the third sample.
    initialCounter_ = std::max(initialCounter_, std::int32_t(3));
    if (recording_) {
        recording_ = false;
        showWord("Start");
    }
}

void AngleKeypadController::write(const std::string& text)
{
    written_ = text;
    if (FieldEditor* field = fieldController())
        field->changeValue(text);
}

void AngleKeypadController::keyPressed(std::int64_t keyCode)
{
    if (keyCode != okButtonTag || !hasSensor())
        return;
    recording_ = !recording_;
    // Resumed, the reading replaces what was typed or pasted; typing
    // starts anew.
    if (recording_) {
        typed_.reset();
        written_.reset();
    }
    showWord(recording_ ? "Pause" : "Start");
}

void AngleKeypadController::handleAcceleration(const Acceleration& sample)
{
    const bool paused = initialCounter_ > 2 && !recording_;
    const QString hint = liesFlat(sample) && !paused ? flatHint : QString();
    if (hint != angleView_->hint) {
        angleView_->hint = hint;
        angleView_->update();
    }
    // Flat, the sample has no direction to add: the field keeps its value.
    if (liesFlat(sample))
        return;
    filter_.add(sample);
    currentAngle_ = filter_.angle(orientation());
    updateReadoutForAngle(float(currentAngle_ * 180 / std::numbers::pi));
}

void AngleKeypadController::updateReadoutForAngle(float degrees)
{
    const std::int32_t n = initialCounter_;
    if (initialCounter_ < std::numeric_limits<std::int32_t>::max())
        ++initialCounter_;
    if (n == 2)
        recording_ = true;
    else if (!recording_)
        return;

    // A value the keypad did not write (a paste) holds like a typed one.
    FieldEditor* field = fieldController();
    const std::optional<std::string> shown = field ? field->fieldValue() : std::nullopt;
    if (written_ && shown && *shown != *written_) {
        pause();
        return;
    }

    angleView_->orientation = orientation();
    shownAngle_ = degrees > 0 ? degrees - 180 : degrees + 180;
    angleView_->calcOffsets(*shownAngle_);
    const std::string text = angleText(currentAngle_, family(), field ? field->currentUnits() : nullptr);
    angleView_->reading = QString::fromStdString(text);
    angleView_->update();
    write(text);
}

const UnitType* AngleKeypadController::family()
{
    const Units* units = fieldController() ? fieldController()->currentUnits() : nullptr;
    if (!units)
        return nullptr;
    const Units* known = family_ ? family_->unitsForUnitsId(units->unitsId) : nullptr;
    if (!known || !sameUnit(*known, *units))
        family_ = familyHolding(*units, fieldController()->library());
    return family_.get();
}

bool AngleKeypadController::keyboardKey(const QKeyEvent& event)
{
    const QString text = event.text();
    if (event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9)
        typeCode(event.key() - Qt::Key_0);
    else if (text == ".")
        typeCode(KeyCode::kPoint);
    else if (text == "-")
        typeCode(KeyCode::kPlusMinus);
    else if (event.key() == Qt::Key_Backspace)
        typeCode(KeyCode::kDelete);
    else
        return false;
    return true;
}

void AngleKeypadController::clear()
{
    typeCode(KeyCode::kClear);
}

void AngleKeypadController::typeCode(int code)
{
    FieldEditor* field = fieldController();
    if (!field)
        return;
    // A typed angle holds until a tap on the instrument resumes the reading.
    pause();
    // The first digit or point starts a new angle; a sign or a delete
    // edits the one shown.
    std::string typed = typed_ ? *typed_ : KeyCode::isDigit(code) || code == KeyCode::kPoint
                                                ? std::string()
                                                : field->fieldValue().value_or("");
    if (KeyCode::isDigit(code))
        typed += char('0' + code);
    else if (code == KeyCode::kPoint && typed.find('.') == std::string::npos)
        typed += typed.empty() || typed == "-" ? "0." : ".";
    else if (code == KeyCode::kPlusMinus)
        typed = typed.starts_with('-') ? typed.substr(1) : "-" + typed;
    else if (code == KeyCode::kDelete && !typed.empty())
        typed.pop_back();
    else if (code == KeyCode::kClear)
        typed.clear();
    typed_ = typed;
    const bool number = typed.find_first_of("0123456789") != std::string::npos;
    write(number ? typed : "0");
}

InterfaceOrientation AngleKeypadController::orientation() const
{
    const QScreen* screen = keypadView() ? keypadView()->screen() : nullptr;
    if (!screen)
        return InterfaceOrientation::Portrait;
    // The accelerometer's axes turn with the device, the interface with the
    // screen: how far the screen is turned from its natural orientation.
    switch (screen->angleBetween(screen->nativeOrientation(), screen->orientation())) {
    case 90:
        return InterfaceOrientation::LandscapeRight;
    case 180:
        return InterfaceOrientation::PortraitUpsideDown;
    case 270:
        return InterfaceOrientation::LandscapeLeft;
    default:
        return InterfaceOrientation::Portrait;
    }
}

void registerAngleKeypad(Accelerometer* accelerometer)
{
    registerKeypad(AngleKeypadController::keypadType, [accelerometer](FieldEditor* field) {
        return std::make_unique<AngleKeypadController>(field, accelerometer);
    });
}

} // namespace fb
