// The keypad of angle fields: the device's tilt, read from its
// accelerometer, written into the field 20 times a second and shown on the
// instrument. A tap anywhere on the keypad pauses the reading (the field
// keeps the last angle) or resumes it.
//
// Sampling runs while the keypad is on the screen; while the device lies
// flat the field keeps its value and the instrument asks for the device to
// be tilted up. Without an accelerometer the instrument says so and number
// keys beside it take the angle instead. Typed on the keyboard, an angle is
// taken with or without a sensor: typing pauses the reading, and a tap on
// the instrument resumes it.
#pragma once

#include "ui/keypads/KeypadController.h"
#include "ui/tools/AngleReading.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QKeyEvent;

namespace fb {

class Accelerometer;
class AngleKeypadView;
class KeypadButton;
class UnitType;

class AngleKeypadController : public QObject, public KeypadController {
    Q_OBJECT

public:
    static constexpr int keypadType = 9;
    static constexpr std::int64_t okButtonTag = 401;

    // The accelerometer outlives the keypad: it is the program's one.
    AngleKeypadController(FieldEditor* fieldController, Accelerometer* accelerometer);
    ~AngleKeypadController() override;

    void createButtonsInRect(const QRectF& rect) override;
    // The next reading is written in the new units, over the converted value.
    void unitsChanged(const Units*) override { written_.reset(); }
    // A tap on the instrument.
    void keyPressed(std::int64_t keyCode);
    // Digits, ".", "-", Backspace and Delete type an angle.
    bool keyboardKey(const QKeyEvent& event) override;
    // The Delete key: the typed angle starts over from 0.
    void clear() override;
    // A key code of a typed angle: a digit, point, sign, delete or clear.
    void typeCode(int code);

    void handleAcceleration(const Acceleration& sample);
    void updateReadoutForAngle(float degrees);

    bool recording() const { return recording_; }
    AngleKeypadView* angleView() const { return angleView_; }
    QAbstractButton* okButton() const { return okButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void appeared();
    void disappeared();
    void showInstructions();
    bool hasSensor() const;
    void showWord(const QString& word);
    void pause();
    void write(const std::string& text);
    InterfaceOrientation orientation() const;
    const UnitType* family();

    Accelerometer* accelerometer_;
    bool recording_ = false;
    std::int32_t initialCounter_ = 0;
    bool instructed_ = false;
    // The angle the instrument shows, kept to place it again at a new size.
    std::optional<float> shownAngle_;
    TiltFilter filter_;
    double currentAngle_ = 0;
    AngleKeypadView* angleView_;
    QAbstractButton* okButton_;
    QWidget* ground_;
    // Without a sensor, the keys typing an angle.
    std::vector<KeypadButton*> numberKeys_;
    // The family of the units the last reading was written in.
    std::unique_ptr<UnitType> family_;
    // What has been typed since the keypad appeared or the reading last
    // resumed; none before the first key.
    std::optional<std::string> typed_;
    // The text last written into the field; a field showing another (a
    // paste) holds it as a typed angle.
    std::optional<std::string> written_;
};

// Makes angle fields use this keypad, sampling accelerometer.
void registerAngleKeypad(Accelerometer* accelerometer);

} // namespace fb
