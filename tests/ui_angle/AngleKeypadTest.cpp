// The angle keypad on a fake field: which samples reach the field and in
// which units, the tap that pauses and resumes, the hold while the device
// lies flat, typing without a sensor, and the instrument as drawn.
#include "ui/tools/AngleKeypadController.h"

#include "tests/support/ScreenTestApp.h"
#include "tests/ui_angle/AngleFixture.h"
#include "ui/base/UiFonts.h"
#include "ui/base/AlertView.h"
#include "ui/keypads/FieldEditor.h"
#include "ui/keypads/KeypadRegistry.h"
#include "ui/tools/AccelerometerReplay.h"
#include "ui/tools/AngleKeypadView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace fb::test {
namespace {

// The fake field keeps every value the keypad writes; fieldValue is the last write, or nothing
// before the first, so pushing onto written acts like pasting into the field.
class FakeAngleField : public FieldEditor {
public:
    Library* lib = nullptr;
    const Units* units = nullptr;
    std::vector<std::string> written;

    Library* library() const override { return lib; }
    const Units* currentUnits() const override { return units; }
    std::optional<std::string> fieldValue() const override
    {
        return written.empty() ? std::nullopt : std::optional(written.back());
    }
    void changeValue(const std::string& text) override { written.push_back(text); }
};

// A sensor that reports itself missing, for the path where the angle is typed.
class NoSensor : public Accelerometer {
public:
    bool isAvailable() const override { return false; }
};

// Upright puts gravity along -y; flat puts it almost entirely along -z.
constexpr Acceleration upright{0, -1, 0};
constexpr Acceleration flat{0.02, -0.05, -1};

class AngleKeypad : public AngleFixture {
protected:
    // Declared before window and keypad, so the QApplication exists before any widget is built.
    QApplication& app = screenTestApp();
    // 200 upright samples, 2 flat, then 100 more upright.
    AccelerometerReplay replay{samples()};
    // Fields are built after AngleFixture, so library and unit() are ready by SetUp.
    NoSensor noSensor;
    FakeAngleField field;
    QWidget window;
    std::unique_ptr<AngleKeypadController> keypad;

    static std::vector<Acceleration> samples()
    {
        std::vector<Acceleration> all(200, upright);
        all.push_back(flat);
        all.push_back(flat);
        all.insert(all.end(), 100, upright);
        return all;
    }

    void SetUp() override
    {
        // The instructions alert stays off here; only the test on instructions turns it back on.
        library->showAngleInstructions = false;
        field.lib = library.get();
        // Degrees by default, so an upright reading writes 90.00.
        field.units = unit("deg");
        window.resize(375, 300);
    }

    void show(Accelerometer* accelerometer, QSize size = {375, 216})
    {
        // Each call makes a fresh controller, and replacing keypad destroys the previous one.
        keypad = std::make_unique<AngleKeypadController>(&field, accelerometer);
        keypad->keypadView()->setParent(&window);
        keypad->keypadView()->setGeometry(0, 40, size.width(), size.height());
        // Buttons are laid out in the view's own coordinates, starting at 0, 0.
        keypad->createButtonsInRect(QRectF(0, 0, size.width(), size.height()));
        window.show();
        keypad->keypadView()->show();
        // The window must be exposed before clicks and grabs reach it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void deliver(int n)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(replay.deliverNext());
    }

    // The click lands at 100, 100 inside the OK button.
    void tap() { QTest::mouseClick(keypad->okButton(), Qt::LeftButton, {}, QPoint(100, 100)); }

    // The instrument as pixels, for the colour checks below.
    QImage frame() const { return keypad->angleView()->grab().toImage(); }
};

TEST_F(AngleKeypad, TheThirdSampleSwitchesTheReadingOn)
{
    show(&replay);
    ASSERT_TRUE(replay.isActive());
    // Two samples leave the field, the mode and the side bubble untouched.
    deliver(2);
    EXPECT_TRUE(field.written.empty());
    EXPECT_FALSE(keypad->recording());
    EXPECT_FLOAT_EQ(keypad->angleView()->sideBubbleOffset, 0);
    // The third sample starts recording; upright gives 90 degrees, the needle straight up and the
    // side bubble at -68, as in the upright portrait pose of the metrics test.
    deliver(1);
    EXPECT_TRUE(keypad->recording());
    EXPECT_EQ(field.written, std::vector<std::string>{"90.00"});
    EXPECT_FLOAT_EQ(keypad->angleView()->pointerAngle, 0);
    EXPECT_FLOAT_EQ(keypad->angleView()->sideBubbleOffset, -68);
    EXPECT_FLOAT_EQ(keypad->angleView()->topBubbleOffset, 0);
}

TEST_F(AngleKeypad, WritesInTheFieldsUnits)
{
    // 90 degrees is pi/2 radians; with the gradian factor 63.662 that is 100.00, and after the
    // switch to radians the next sample writes 1.57.
    field.units = unit("gon");
    show(&replay);
    deliver(3);
    field.units = unit("rad");
    keypad->unitsChanged(field.units);
    deliver(1);
    EXPECT_EQ(field.written, (std::vector<std::string>{"100.00", "1.57"}));
}

TEST_F(AngleKeypad, ATapPausesAndTheNextResumes)
{
    show(&replay);
    deliver(3);
    // A tap pauses: the word and the button's accessible name become Start, and the five samples
    // that follow write nothing.
    tap();
    EXPECT_EQ(keypad->angleView()->text, "Start");
    EXPECT_EQ(keypad->okButton()->accessibleName(), "Start");
    deliver(5);
    EXPECT_EQ(field.written.size(), 1u);
    // A second tap resumes, and the next sample writes again.
    tap();
    EXPECT_EQ(keypad->angleView()->text, "Pause");
    deliver(1);
    EXPECT_EQ(field.written.size(), 2u);
}

TEST_F(AngleKeypad, LyingFlatHoldsTheValueAndSaysWhy)
{
    show(&replay);
    // Samples 1 to 200 are upright, and the next two are flat.
    deliver(200);
    const std::size_t before = field.written.size();
    const float pointer = keypad->angleView()->pointerAngle;
    // While flat, the field gets no write, the needle keeps its angle and a hint appears.
    deliver(2);
    EXPECT_EQ(field.written.size(), before);
    EXPECT_FLOAT_EQ(keypad->angleView()->pointerAngle, pointer);
    EXPECT_FALSE(keypad->angleView()->hint.isEmpty());
    // Upright again, the hint clears and 90.00 is written once more.
    deliver(1);
    EXPECT_TRUE(keypad->angleView()->hint.isEmpty());
    ASSERT_EQ(field.written.size(), before + 1);
    EXPECT_EQ(field.written.back(), "90.00");
}

TEST_F(AngleKeypad, SamplingStopsWhenTheKeypadGoes)
{
    show(&replay);
    EXPECT_TRUE(replay.isActive());
    // Removing the keypad stops the sensor; the replay still hands out samples, but none reaches
    // the field.
    keypad->remove();
    EXPECT_FALSE(replay.isActive());
    deliver(3);
    EXPECT_TRUE(field.written.empty());
    show(&replay);
    EXPECT_TRUE(replay.isActive());
    // Destroying a controller stops the sensor as well.
    keypad.reset();
    EXPECT_FALSE(replay.isActive());
}

// Without a sensor, number keys beside the instrument and the keyboard
// type the angle, one edit after the other.
TEST_F(AngleKeypad, WithoutASensorKeysAndTheKeyboardTypeTheAngle)
{
    // Without a sensor the word stays "No tilt sensor" and a tap does nothing.
    show(&noSensor);
    EXPECT_EQ(keypad->angleView()->text, "No tilt sensor");
    tap();
    EXPECT_EQ(keypad->angleView()->text, "No tilt sensor");
    EXPECT_TRUE(field.written.empty());

    const QRect instrument = keypad->angleView()->geometry();
    const QRect all = keypad->keypadView()->rect();
    // Each key is found by the object name "key:" plus its title, and must show inside the keypad
    // without covering the instrument.
    for (const char* title : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "±", "␡"}) {
        auto* key = keypad->keypadView()->findChild<QAbstractButton*>(QString("key:") + QString::fromUtf8(title));
        ASSERT_TRUE(key) << title;
        EXPECT_TRUE(key->isVisible()) << title;
        const QRect frame(key->mapTo(keypad->keypadView(), QPoint()), key->size());
        EXPECT_FALSE(frame.intersects(instrument)) << title << " beside the instrument, not over it";
        EXPECT_TRUE(all.contains(frame)) << title;
    }
    EXPECT_GT(instrument.width(), 100) << "the instrument still shows";

    struct Step {
        const char* onScreen; // the key tapped, or none for a typed key
        int key;
        QString text;
        const char* written;
    };
    // Typed minus flips the sign just as ± does, and Backspace and ␡ each drop the last character.
    for (const Step& s : {Step{"3", 0, "", "3"}, Step{nullptr, Qt::Key_7, "7", "37"}, Step{".", 0, "", "37."},
                          Step{nullptr, Qt::Key_5, "5", "37.5"}, Step{"±", 0, "", "-37.5"},
                          Step{nullptr, Qt::Key_Backspace, "", "-37."}, Step{"␡", 0, "", "-37"},
                          Step{nullptr, Qt::Key_Minus, "-", "37"}, Step{nullptr, Qt::Key_Period, ".", "37."}}) {
        if (s.onScreen) {
            auto* key = keypad->keypadView()->findChild<QAbstractButton*>("key:" + QString::fromUtf8(s.onScreen));
            QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
        } else {
            EXPECT_TRUE(keypad->keyboardKey(QKeyEvent(QEvent::KeyPress, s.key, Qt::NoModifier, s.text)));
        }
        ASSERT_FALSE(field.written.empty());
        EXPECT_EQ(field.written.back(), s.written) << (s.onScreen ? s.onScreen : s.text.toStdString());
    }
    // clear() writes "0" in place of the typed angle.
    keypad->clear();
    EXPECT_EQ(field.written.back(), "0") << "Delete starts over";
    // Return, Tab and keys that are no part of an angle are the field's.
    for (const auto& [key, text] : std::vector<std::pair<int, QString>>{
             {Qt::Key_Return, "\r"}, {Qt::Key_Tab, "\t"}, {Qt::Key_Comma, ","}, {Qt::Key_A, "a"}})
        EXPECT_FALSE(keypad->keyboardKey(QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text))) << key;
}

// With a sensor a typed or pasted angle holds: typing pauses the reading,
// also before the third sample would start it, until a tap resumes it.
TEST_F(AngleKeypad, TypingPausesTheReadingUntilATapResumesIt)
{
    // Sends the key for one digit, together with its text.
    const auto type = [this](int digit) {
        keypad->keyboardKey(QKeyEvent(QEvent::KeyPress, Qt::Key_0 + digit, Qt::NoModifier, QString::number(digit)));
    };
    show(&replay);
    deliver(3);
    // Typing during a reading pauses it: the field receives 4, then 45, and the word becomes
    // Start.
    type(4);
    type(5);
    EXPECT_EQ(field.written, (std::vector<std::string>{"90.00", "4", "45"}));
    EXPECT_FALSE(keypad->recording());
    EXPECT_EQ(keypad->angleView()->text, "Start");
    // Samples after the typing leave 45 alone until a tap resumes.
    deliver(5);
    EXPECT_EQ(field.written.back(), "45");
    tap();
    EXPECT_EQ(keypad->angleView()->text, "Pause");
    deliver(1);
    EXPECT_EQ(field.written.back(), "90.00");

    field.written.clear();
    // A fresh controller: a key typed before the third sample keeps recording from starting, so
    // the samples write nothing.
    show(&replay);
    type(3);
    deliver(3);
    EXPECT_EQ(field.written, std::vector<std::string>{"3"});

    // A value pasted into the field while the reading runs holds as well.
    tap();
    deliver(1);
    ASSERT_EQ(field.written.back(), "90.00");
    field.written.push_back("12.5");
    // The samples that follow leave the pasted value, and the view shows Start as it does after
    // typing.
    deliver(3);
    EXPECT_EQ(field.written.back(), "12.5");
    EXPECT_EQ(keypad->angleView()->text, "Start");
    keypad.reset(); // before the samples it listens to go
}

TEST_F(AngleKeypad, InstructionsUntilTheUserDeclinesThem)
{
    // Only here are the instructions on; the alert is a child of the window.
    library->showAngleInstructions = true;
    show(&replay);
    auto* alert = window.findChild<AlertView*>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Angle Sensor");
    EXPECT_EQ(alert->buttonTitles(), (QStringList{"OK", "Don't remind me again."}));
    // The decline button clears the library's flag, so the alert is not shown again.
    QTest::mouseClick(alert->button("Don't remind me again."), Qt::LeftButton);
    EXPECT_FALSE(library->showAngleInstructions);
}

TEST_F(AngleKeypad, TheKeypadTypeMakesThisKeypad)
{
    // Registration hands the replay in as the sensor; makeKeypad must then build an
    // AngleKeypadController for that type.
    registerAngleKeypad(&replay);
    const auto made = makeKeypad(AngleKeypadController::keypadType, &field);
    EXPECT_TRUE(dynamic_cast<AngleKeypadController*>(made.get()));
}

// Allows up to 8 per channel between seen and expected, so small colour differences from drawing
// still match.
bool near(QColor seen, QColor expected)
{
    return std::abs(seen.red() - expected.red()) <= 8 && std::abs(seen.green() - expected.green()) <= 8
        && std::abs(seen.blue() - expected.blue()) <= 8;
}

// Frames at 375 x 216: u 21, bars at 12, dial centre (203, 123.5), R 65.2,
// bubble travel 147.5 across and 68 along, t 10.
// While the device lies flat the hint stands above the word, at every
// keypad size, never over it.
TEST_F(AngleKeypad, TheTiltHintNeverOverprintsTheWord)
{
    // Each size gets its own replay of three flat samples, which starts the reading while lying
    // flat.
    for (const QSize size : {QSize(375, 216), QSize(320, 160), QSize(1024, 300), QSize(768, 264), QSize(414, 180)}) {
        AccelerometerReplay lying(std::vector<Acceleration>(3, flat));
        show(&lying, size);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(lying.deliverNext());
        const auto items = keypad->angleView()->accessibleItems();
        // The items are the word, the dial and the hint, in that order.
        ASSERT_EQ(items.size(), 3u) << size.width();
        EXPECT_EQ(items[0].name, "Pause");
        EXPECT_EQ(items[2].name, "Tilt up to measure");
        EXPECT_FALSE(items[0].rect.intersects(items[2].rect)) << size.width() << "x" << size.height();
        EXPECT_TRUE(QRectF(keypad->angleView()->rect()).contains(items[2].rect)) << size.width();
        // The controller goes before `lying`, the sensor it listens to, goes out of scope.
        keypad.reset();
    }
}

TEST_F(AngleKeypad, DrawsBubblesAndNeedleWhereTheReadingPutsThem)
{
    // Fill colours of the level bars, the dial and the needle.
    const QColor levelGreen = QColor::fromRgbF(0.722f, 0.914f, 0.525f);
    const QColor dialFill = QColor::fromRgbF(0.753f, 0.839f, 0.937f);
    const QColor needle = QColor::fromRgbF(0.954f, 0.892f, 0.062f);
    show(&replay);
    deliver(3); // upright
    QImage image = frame();
    // Per the metrics above, x 22 and y 22 fall inside the bars; the top bubble sits at the dial
    // centre's x of 203, and the side bubble sits 68 above y 123.
    EXPECT_TRUE(near(image.pixelColor(60, 22), levelGreen));
    EXPECT_TRUE(near(image.pixelColor(203, 22), Qt::white)) << "top bubble centred";
    EXPECT_TRUE(near(image.pixelColor(22, 123 - 68), Qt::white)) << "side bubble at the upper end";
    EXPECT_TRUE(near(image.pixelColor(22, 123), levelGreen));
    // A point inside the dial's radius but off the needle shows the dial fill.
    EXPECT_TRUE(near(image.pixelColor(203 - 40, 123 - 20), dialFill));
    // Just above the centre is needle and just left of it is not, so the needle points up.
    EXPECT_TRUE(near(image.pixelColor(203 + 5, 123 - 16), needle)) << "needle up";
    EXPECT_FALSE(near(image.pixelColor(203 - 16, 123 - 5), needle));

    // Right side down: gravity along +x, the needle points left.
    AccelerometerReplay sideways(std::vector<Acceleration>(400, Acceleration{1, 0, 0}));
    show(&sideways);
    // After 400 sideways samples the reading is checked at its final pose.
    for (int i = 0; i < 400; ++i)
        sideways.deliverNext();
    image = frame();
    EXPECT_TRUE(near(image.pixelColor(203 - 16, 123 - 5), needle)) << "needle left";
    EXPECT_FALSE(near(image.pixelColor(203 + 5, 123 - 16), needle));
    EXPECT_TRUE(near(image.pixelColor(22, 123), Qt::white)) << "side bubble centred";
    // The top bubble sits at its left end: 203 less about 147, its travel.
    EXPECT_TRUE(near(image.pixelColor(203 - 147, 22), Qt::white)) << "top bubble at the left end";
    keypad.reset(); // before the samples it listens to go
}

TEST_F(AngleKeypad, LongWordsTakeSmallerFonts)
{
    // At 320 x 160 the word's space follows from the dial radius given below.
    show(&replay, {320, 160});
    AngleKeypadView* view = keypad->angleView();
    // 1.9 R is 91.2 points; P is 15.
    struct Case {
        QString text;
        double size;
    };
    // Longer words get smaller fonts: 18 for Pause, down to 7.5 for the longest sentence.
    for (const Case& c : {Case{"Pause", 18}, Case{"Calibrating", 10.5},
                          Case{"Measuring the tilt of the device", 7.5}}) {
        view->text = c.text;
        EXPECT_NEAR(layoutSize(view->textFont()), c.size, 0.01) << c.text.toStdString();
    }
}

TEST_F(AngleKeypad, TheDumpSeesTheDrawnTexts)
{
    show(&replay);
    deliver(3);
    // The dump lists the drawn word first and then the dial, whose value is the reading written to
    // the field.
    const auto items = keypad->angleView()->accessibleItems();
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0].objectName, "angleText");
    EXPECT_EQ(items[0].name, "Pause");
    EXPECT_TRUE(QRectF(keypad->angleView()->rect()).contains(items[0].rect));
    EXPECT_EQ(items[1].objectName, "angleDial");
    EXPECT_EQ(items[1].value, "90.00");
}

} // namespace
} // namespace fb::test
