// The number, length and decimal-places keypads on their own, editing a
// field that records what reaches it: where the keys sit, which codes they
// send, how the fraction panel comes and goes, and how the decimal places
// step.
#include "core/library/Units.h"
#include "ui/keypads/CalcKeypadController.h"
#include "ui/keypads/FieldEditor.h"
#include "ui/keypads/KeypadButton.h"
#include "ui/keypads/KeypadRegistry.h"
#include "ui/keypads/LengthKeypadController.h"
#include "ui/keypads/NumericKeypadController.h"
#include "ui/keypads/SegmentedControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace fb::test {
namespace {

// RecordingField stands in for the edited field. The keypads read the format, value and units from
// it. Every key code and format change is appended to a vector, so tests can compare the exact
// sequence.
class RecordingField : public FieldEditor {
public:
    // Codes arrive in click order. EveryKeySendsItsCode clears this between cases, while the
    // length tests read back() or the whole sequence.
    std::vector<std::int64_t> codes;
    std::vector<std::string> formats;
    // format() returns this, and changeFormat overwrites it. A second decimal step therefore
    // starts from the format the first step applied. It starts as nullopt.
    std::optional<std::string> shownFormat;
    ValuePtr value;
    // Units are built from an empty dictionary, and tests set entry directly, for example to
    // "money" or "feet".
    Units units{PlistDict{}};

    // No library is offered, so the keypads are exercised without one.
    Library* library() const override { return nullptr; }
    void keyPressed(std::int64_t code) override { codes.push_back(code); }
    void changeFormat(const std::string& format) override
    {
        formats.push_back(format);
        shownFormat = format;
    }
    std::optional<std::string> format() const override { return shownFormat; }
    ValuePtr currentValue() const override { return value; }
    const Units* currentUnits() const override { return &units; }
};

struct KeypadTest : ::testing::Test {
    // The field is a fixture member, so it outlives every keypad a test body makes with &field.
    RecordingField field;

    // A keypad laid out in a view of that size, shown.
    std::unique_ptr<KeypadController> keypad(int type, QSize size)
    {
        auto made = makeKeypad(type, &field);
        QWidget* view = made->keypadView();
        view->resize(size);
        // Buttons are laid out only after the view has its size, in a rect starting at 0,0.
        // Measured frames are therefore in the view's own coordinates.
        made->createButtonsInRect(QRectF(0, 0, size.width(), size.height()));
        // The view is shown so that isVisible reports the keypad's own showing and hiding of keys
        // and panels.
        view->show();
        return made;
    }

    static QAbstractButton* key(const KeypadController& keypad, const QString& title)
    {
        // Keys are found by the object name "key:" plus their title. A title with no key gives
        // nullptr.
        return keypad.keypadView()->findChild<QAbstractButton*>("key:" + title);
    }

    // The key's frame in the keypad's coordinates.
    static QRect frameOf(const KeypadController& keypad, const QString& title)
    {
        QAbstractButton* k = key(keypad, title);
        // mapTo gives the key's position relative to the keypad view, even for keys nested inside
        // the fraction panel. A missing key yields an empty QRect, so the comparison fails instead
        // of crashing.
        return k ? QRect(k->mapTo(keypad.keypadView(), QPoint(0, 0)), k->size()) : QRect();
    }

    // The wait is the slide's length plus an 80 ms margin, so the animation has finished.
    static void waitForSlide() { QTest::qWait(LengthKeypadController::kSlide + 80); }
};

TEST_F(KeypadTest, NumericKeysFillAGridOfThreeByFour)
{
    // The 300 by 200 view splits into three 100-wide columns and four 50-high rows. For example,
    // "5" is column 1, row 1, giving (100, 50). "±" and "␡" share the last cell at half width
    // each.
    auto numeric = keypad(1, {300, 200});
    const std::vector<std::pair<QString, QRect>> cases = {
        {"7", {0, 0, 100, 50}},   {"9", {200, 0, 100, 50}}, {"5", {100, 50, 100, 50}},
        {"1", {0, 100, 100, 50}}, {"0", {0, 150, 100, 50}}, {".", {100, 150, 100, 50}},
        {"±", {200, 150, 50, 50}}, {"␡", {250, 150, 50, 50}},
    };
    for (const auto& [title, frame] : cases)
        EXPECT_EQ(frameOf(*numeric, title), frame) << title.toStdString();
}

TEST_F(KeypadTest, EveryKeySendsItsCode)
{
    const std::vector<std::tuple<int, QString, std::int64_t>> cases = {
        {1, "7", 7},   {1, "0", 0},     {1, ".", 20},    {1, "±", 108},  {1, "␡", 106},
        {7, "3", 3},   {7, "±", 108},   {7, "␡", 106},
        {8, "9", 9},
    };
    for (const auto& [type, title, code] : cases) {
        // Each case gets a fresh keypad on the same field, so after clearing, the one click must
        // leave exactly one code.
        field.codes.clear();
        auto k = keypad(type, {320, 250});
        QAbstractButton* button = key(*k, title);
        ASSERT_NE(button, nullptr) << title.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(field.codes, std::vector<std::int64_t>{code}) << type << " " << title.toStdString();
    }
}

TEST_F(KeypadTest, FeetSegmentsChooseTheModeAndFractionsSlideInAndOut)
{
    auto feet = keypad(7, {400, 250});
    // The cast is a precondition of this test: makeKeypad must return a LengthKeypadController for
    // this type.
    auto* length = static_cast<LengthKeypadController*>(feet.get());
    EXPECT_EQ(length->segmentControl()->selectedSegmentIndex(), 0) << "a length starts in feet";
    EXPECT_FALSE(length->fractionView()->isVisible());

    QTest::mouseClick(key(*feet, "Fraction"), Qt::LeftButton);
    EXPECT_EQ(field.codes.back(), 303);
    EXPECT_TRUE(length->fractionView()->isVisible());
    // A third of the way through the slide, the panel must still be off its final x of 0.
    QTest::qWait(LengthKeypadController::kSlide / 3);
    EXPECT_GT(length->fractionView()->x(), 0) << "still sliding in from the right";
    waitForSlide();
    EXPECT_EQ(length->fractionView()->pos(), QPoint(0, 50));

    // The sixteenths sit in the third row of the panel, half a column wide.
    EXPECT_EQ(frameOf(*feet, "3/16"), QRect(50, 150, 50, 50));
    // Frames include the panel's own 50-pixel offset. "3/16" sits in the panel's third row, at
    // 100, plus 50, giving 150.
    EXPECT_EQ(frameOf(*feet, "1/2"), QRect(150, 50, 100, 50));
    QTest::mouseClick(key(*feet, "3/16"), Qt::LeftButton);
    EXPECT_EQ(field.codes.back(), 203);

    // Inches hides the panel only once its slide ends, so visibility is checked after
    // waitForSlide.
    QTest::mouseClick(key(*feet, "Inches"), Qt::LeftButton);
    EXPECT_EQ(field.codes.back(), 302);
    waitForSlide();
    EXPECT_FALSE(length->fractionView()->isVisible()) << "the panel slid out and hid";
    QTest::mouseClick(key(*feet, "Feet"), Qt::LeftButton);
    EXPECT_EQ(field.codes.back(), 301);
}

TEST_F(KeypadTest, ARelayoutKeepsTheOpenPanelAndTheSegment)
{
    auto feet = keypad(7, {400, 250});
    auto* length = static_cast<LengthKeypadController*>(feet.get());
    QTest::mouseClick(key(*feet, "Fraction"), Qt::LeftButton);
    // Laying out again after a resize must keep segment 2 and the open panel. The panel's offset
    // grows from 50 to 60 as the height goes from 250 to 300.
    feet->keypadView()->resize(600, 300);
    feet->createButtonsInRect(QRectF(0, 0, 600, 300));
    EXPECT_EQ(length->segmentControl()->selectedSegmentIndex(), 2);
    EXPECT_TRUE(length->fractionView()->isVisible());
    EXPECT_EQ(length->fractionView()->pos(), QPoint(0, 60));
    // A single "key:7" shows the relayout reused the existing buttons.
    EXPECT_EQ(feet->keypadView()->findChildren<QAbstractButton*>("key:7").size(), 1)
        << "a layout moves the keys, it does not add more";
}

TEST_F(KeypadTest, AnInchFractionReturnsToTheInchDigits)
{
    auto inches = keypad(8, {400, 250});
    auto* length = static_cast<LengthKeypadController*>(inches.get());
    QTest::mouseClick(key(*inches, "Fraction"), Qt::LeftButton);
    waitForSlide();
    QTest::mouseClick(key(*inches, "3/8"), Qt::LeftButton);
    // The Fraction key's code comes first, then the code for "3/8".
    EXPECT_EQ(field.codes, (std::vector<std::int64_t>{303, 206}));
    waitForSlide();
    EXPECT_EQ(length->segmentControl()->selectedSegmentIndex(), 0);
    EXPECT_FALSE(length->fractionView()->isVisible()) << "the next digit goes to the inches shown";
}

TEST_F(KeypadTest, DecimalPlacesStepByOneUpToTheLimits)
{
    using Step = std::optional<FormatStep>;
    // For each starting format and money flag, a Case gives the format one step up or down, and
    // whether a further step in the same direction is allowed. Nullopt means no step.
    struct Case {
        std::optional<std::string> format;
        bool money;
        std::optional<std::string> more;
        bool moreAgain;
        std::optional<std::string> fewer;
        bool fewerAgain;
    };
    // "0.2" steps to 0.3 or 0.1, and both can repeat. "0.0" still yields "0.0" going down, but
    // marks it final. A money "0.4" steps to 0.2 or 0.0, with no repeat. "#.##" allows no step
    // either way.
    const std::vector<Case> cases = {
        {std::nullopt, false, "0.7", false, "0.6", true},
        {"", false, "0.7", false, "0.6", true},
        {"0.2", false, "0.3", true, "0.1", true},
        {"0.0", false, "0.1", true, "0.0", false},
        {"0.8", false, "0.9", true, "0.7", true},
        {"0.9", false, "0.10", false, "0.8", true},
        {"0.14", false, "0.15", false, "0.13", true},
        {"0.15", false, std::nullopt, false, "0.14", true},
        {"0.4", true, "0.2", false, "0.0", false},
        {"#.##", false, std::nullopt, false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const std::string name = c.format.value_or("none") + (c.money ? " money" : "");
        const Step more = moreDecimals(c.format, c.money);
        // ASSERT stops the case before *c.more is dereferenced when the presence of a step
        // disagrees.
        ASSERT_EQ(more.has_value(), c.more.has_value()) << name;
        if (more) {
            EXPECT_EQ(more->format, *c.more) << name;
            EXPECT_EQ(more->canRepeat, c.moreAgain) << name;
        }
        const Step fewer = fewerDecimals(c.format, c.money);
        ASSERT_EQ(fewer.has_value(), c.fewer.has_value()) << name;
        if (fewer) {
            EXPECT_EQ(fewer->format, *c.fewer) << name;
            EXPECT_EQ(fewer->canRepeat, c.fewerAgain) << name;
        }
    }
}

TEST_F(KeypadTest, DecimalKeysDisableAtTheEndsOfMoneyAndHideForLengths)
{
    // The value's own format is "0.2", but format() reports "0.1", so stepping starts from 0.1.
    field.value = std::make_shared<CalcValue>(CalcValue::initWithNumeric(12.5, "money", "0.2"));
    field.units.entry = "money";
    field.shownFormat = "0.1";
    auto places = keypad(6, {300, 200});
    auto* calc = static_cast<CalcKeypadController*>(places.get());
    EXPECT_TRUE(calc->increaseButton()->isEnabled());
    QTest::mouseClick(calc->increaseButton(), Qt::LeftButton);
    EXPECT_EQ(field.formats, std::vector<std::string>{"0.2"});
    // For money, 0.2 is the top, so increase disables after one step.
    EXPECT_FALSE(calc->increaseButton()->isEnabled());
    QTest::mouseClick(calc->decreaseButton(), Qt::LeftButton);
    // Money skips from 0.2 straight to "0.0", as in the money row of the table above.
    EXPECT_EQ(field.formats.back(), "0.0");
    EXPECT_FALSE(calc->decreaseButton()->isEnabled());
    EXPECT_TRUE(calc->increaseButton()->isEnabled());

    field.units.entry = "feet";
    // After the units change to feet, unitsChanged must hide both step buttons, not merely disable
    // them.
    places->unitsChanged(&field.units);
    EXPECT_FALSE(calc->increaseButton()->isVisible());
    EXPECT_FALSE(calc->decreaseButton()->isVisible());
}

} // namespace
} // namespace fb::test
