// The row of a value the user enters: label, value in blue (tappable) and
// units, blue too when they can be changed.
#pragma once

#include "ui/topic/UnitFieldController.h"

namespace fb {

class EntryField;

class EntryFieldController : public UnitFieldController {
public:
    using UnitFieldController::UnitFieldController;

    float loadEntryField(EntryField* field, float y);
    int keypadType() const override;
    void activate() override;
    void deactivate() override;
    void reset() override;

    void changeValue(const std::string& text) override;
    void changeDoubleValue(double number) override;
    void changeCalcValue(const CalcValue& value) override;

    // The entry mode of keypads with several parts: -1 none, 301 feet,
    // 302 inches, 303 fraction, 311 hours, 312 minutes.
    std::int64_t highlightedButton() const { return highlightedButton_; }
    // The next value key starts a new value rather than editing the shown one.
    bool newlyActive() const { return newlyActive_; }

protected:
    MoneyStyle moneyStyle() const override { return MoneyStyle::Padded; }

private:
    void valueChanged();

    EntryField* field_ = nullptr;
    std::int64_t highlightedButton_ = -1;
    bool newlyActive_ = true;
};

} // namespace fb
