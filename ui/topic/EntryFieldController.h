// The row of a value the user enters: label, value in blue (tappable) and
// units, blue too when they can be changed. Active, it shows the value
// boxed with a clear button over the keypad of its entry type; the keys'
// codes go to the editing rules of that type, and every key that changes
// the value runs a layout pass, so results and passages follow as the user
// types rather than when the field closes.
#pragma once

#include "ui/topic/UnitFieldController.h"

#include <memory>

class QAbstractAnimation;

namespace fb {

class EntryField;
class EntryKeyEditor;

class EntryFieldController : public UnitFieldController {
public:
    explicit EntryFieldController(CalcViewController* calcController);
    ~EntryFieldController() override;

    float loadEntryField(EntryField* field, float y);
    void clear() override;
    int keypadType() const override;
    void activate() override;
    void deactivate() override;
    void reset() override;
    void keyPressed(std::int64_t keyCode) override;
    // A character typed on the keyboard ('\b' Backspace), read as people
    // write values; the keypad follows the part being typed, and a
    // character the field cannot take is refused where the user sees it.
    void typeCharacter(char c);

    void changeValue(const std::string& text) override;
    void changeDoubleValue(double number) override;
    void changeCalcValue(const CalcValue& value) override;
    // A unit of another entry type brings its own keypad, which slides in
    // from the right over the old one.
    void selectUnitsId(const std::string& unitsId) override;
    // An entry of the library's clipboard, newest first: its units where
    // the field has them, its value converted where the kinds differ.
    void pasteFromClipboard(std::size_t index) override;
    std::optional<std::string> pasteUnitTypeId() const override;
    // The clear button and the Delete key: through the keypad, which
    // clears to the blank of its kind of value; the keypad and the typing
    // start over at the first part of the value.
    void clearField();
    // 0, or the empty text of a text code.
    void clearValue() override;

    // The entry mode of keypads with several parts: -1 none, 301 feet,
    // 302 inches, 303 fraction, 311 hours, 312 minutes.
    std::int64_t highlightedButton() const;
    // The next value key starts a new value rather than editing the shown one.
    bool newlyActive() const;
    EntryField* field() const { return field_; }
    bool keypadSliding() const { return slide_ != nullptr; }

    static constexpr int kKeypadSlide = 100;

protected:
    MoneyStyle moneyStyle() const override { return MoneyStyle::Padded; }
    bool showsClearButton() const override;

private:
    void valueChanged();
    void refuseKey();
    // A key or a paste changed the value: the results follow at once.
    void edited();
    void finishSlide();

    EntryField* field_ = nullptr;
    std::unique_ptr<EntryKeyEditor> editor_;
    // The keypad leaving during a change of keypad.
    std::unique_ptr<KeypadController> leavingKeypad_;
    QAbstractAnimation* slide_ = nullptr;
};

} // namespace fb
