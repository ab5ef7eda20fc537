#include "ui/topic/EntryFieldController.h"

#include "core/calc/EntryField.h"

#include <map>

namespace fb {

float EntryFieldController::loadEntryField(EntryField* field, float y)
{
    field_ = field;
    ValueRowStyle style;
    style.outline = true;
    style.tappableValue = true;
    style.tappableUnits = !field->isFixed();
    return loadRow(field, style, y);
}

int EntryFieldController::keypadType() const
{
    if (!field_ || field_->hidden)
        return 0;
    static const std::map<std::string, int> kKeypads = {
        {"feet", 7},   {"inches", 8},     {"angle", 9}, {"d h:m", 11},    {"h:m", 12},     {"y m d", 13},
        {"date", 3},   {"dateTime", 14},  {"time", 15}, {"weekdays", 16}, {"mapArea", 17}, {"mapLength", 18},
    };
    const auto it = kKeypads.find(field_->entryType());
    return it == kKeypads.end() ? 1 : it->second;
}

void EntryFieldController::activate()
{
    activeValue_ = true;
    newlyActive_ = true;
    const std::string type = field_ ? field_->entryType() : "";
    if (type == "feet")
        highlightedButton_ = 301;
    else if (type == "inches")
        highlightedButton_ = 302;
    else if (type == "time" || type == "dateTime")
        highlightedButton_ = 311;
    else
        highlightedButton_ = -1;
}

void EntryFieldController::deactivate()
{
    if (field_ && (highlightedButton_ != -1 || field_->entryType() == "feet" || field_->entryType() == "inches"))
        field_->changeOp(-1);
    highlightedButton_ = -1;
    activeValue_ = false;
}

void EntryFieldController::reset()
{
    if (!field_)
        return;
    field_->reset();
    formatAndDisplay();
}

void EntryFieldController::valueChanged()
{
    formatAndDisplay();
    markChanged();
}

void EntryFieldController::changeValue(const std::string& text)
{
    if (!field_)
        return;
    field_->changeValue(text);
    valueChanged();
}

void EntryFieldController::changeDoubleValue(double number)
{
    if (!field_)
        return;
    field_->changeDoubleValue(number);
    valueChanged();
}

void EntryFieldController::changeCalcValue(const CalcValue& value)
{
    if (!field_)
        return;
    field_->changeCalcValue(value);
    valueChanged();
}

} // namespace fb
