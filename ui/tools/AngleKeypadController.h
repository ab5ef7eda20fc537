// The keypad of angle fields: the device's tilt, read from its
// accelerometer, written into the field 20 times a second and shown on the
// instrument. A tap anywhere on the keypad pauses the reading (the field
// keeps the last angle) or resumes it.
//
// Sampling runs while the keypad is on the screen. Without an
// accelerometer the instrument says so and the field takes typed numbers
// instead; while the device lies flat the field keeps its value and the
// instrument asks for the device to be tilted up.
#pragma once

#include "ui/keypads/KeypadController.h"
#include "ui/tools/AngleReading.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QAbstractButton;

namespace fb {

class Accelerometer;
class AngleKeypadView;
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
    // The next reading is written in the new units.
    void unitsChanged(const Units*) override {}
    // A tap on the keypad.
    void keyPressed(std::int64_t keyCode);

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
    bool typeKey(int key, const QString& text);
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
    // The family of the units the last reading was written in.
    std::unique_ptr<UnitType> family_;
    // What has been typed since the keypad appeared, without a sensor.
    std::string typed_;
};

// Makes angle fields use this keypad, sampling accelerometer.
void registerAngleKeypad(Accelerometer* accelerometer);

} // namespace fb
