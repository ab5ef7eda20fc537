// A field as the date, duration and weekday keypads see it: its keypad
// type, value and units are set by the test; the codes and numbers the
// keypad sends are recorded, and a number written becomes the value, as a
// real field's does. The library is the calculator tests' one: a clock at
// Monday 6 January 2020 10:40 UTC and a calendar in UTC.
#pragma once

#include "core/library/Units.h"
#include "tests/calc/CalcFixture.h"
#include "ui/keypads/FieldEditor.h"
#include "ui/keypads/KeypadController.h"

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fb::test {

struct RecordingField : FieldEditor {
    Library* lib = nullptr;
    int type = 0;
    ValuePtr value;
    std::optional<Units> units;

    std::vector<std::int64_t> codes;
    std::vector<double> numbers;

    Library* library() const override { return lib; }
    int keypadType() const override { return type; }
    ValuePtr currentValue() const override { return value; }
    const Units* currentUnits() const override { return units ? &*units : nullptr; }
    void keyPressed(std::int64_t keyCode) override { codes.push_back(keyCode); }
    void changeDoubleValue(double number) override
    {
        numbers.push_back(number);
        value = makeValue(CalcValue::initWithNumeric(number, TypeName::numeric, std::nullopt));
    }
};

inline Units unitsWithSymbol(const char* symbol) { return Units(*unitRecord({{"symbol", symbol}})); }

struct KeypadFixture : testing::Test {
    CalcFixture content;
    RecordingField field;
    std::unique_ptr<KeypadController> keypad;
    QWidget window;

    // The field of the keypad type, holding the number.
    void makeField(int type, double number, const char* symbol = "")
    {
        field.lib = &content.open();
        field.type = type;
        field.value = makeValue(CalcValue::initWithNumeric(number, TypeName::numeric, std::nullopt));
        field.units = unitsWithSymbol(symbol);
    }

    // Builds the keypad in a window of the width, laid out in the keypad
    // rectangle (0, 0, width, height) as the field's row does.
    template <typename Keypad>
    Keypad& build(int width = 375, int height = 250)
    {
        keypad = std::make_unique<Keypad>(&field);
        window.resize(width, height);
        keypad->keypadView()->setParent(&window);
        keypad->keypadView()->setGeometry(0, 0, width, height);
        keypad->keypadView()->show();
        keypad->createButtonsInRect(QRectF(0, 0, width, height));
        window.show();
        return static_cast<Keypad&>(*keypad);
    }

    QAbstractButton* key(const QString& name) const
    {
        auto* found = window.findChild<QAbstractButton*>(name);
        if (!found)
            ADD_FAILURE() << "no " << name.toStdString();
        return found;
    }

    void tap(const QString& name)
    {
        if (QAbstractButton* button = key(name))
            QTest::mouseClick(button, Qt::LeftButton);
    }

    // The frame of a named element in the window's coordinates.
    QRect frameOf(const QString& name) const
    {
        const QWidget* widget = window.findChild<QWidget*>(name);
        if (!widget)
            return {};
        return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    }

    // Frames are laid out in fractions of a point and placed in whole ones.
    static void expectFrame(const QRect& frame, const QRectF& expected, int width)
    {
        EXPECT_NEAR(frame.x(), expected.x(), 1) << width;
        EXPECT_NEAR(frame.y(), expected.y(), 1) << width;
        EXPECT_NEAR(frame.width(), expected.width(), 1) << width;
        EXPECT_NEAR(frame.height(), expected.height(), 1) << width;
    }

    void typeKey(Qt::Key key, const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        lastKeyUsed = keypad->keyboardKey(event);
    }

    bool lastKeyUsed = false;
};

} // namespace fb::test
