#include "ui/topic/EntryFieldController.h"

#include "core/calc/EntryField.h"
#include "core/calc/Topic.h"
#include "core/library/CalendarUtils.h"
#include "core/library/Library.h"
#include "core/library/UnitType.h"
#include "core/library/Units.h"
#include "ui/keypads/KeypadController.h"
#include "ui/topic/EntryKeyEditor.h"
#include "ui/topic/CalcViewController.h"
#include "ui/topic/FieldRects.h"

#include <QAbstractButton>
#include <QPropertyAnimation>
#include <QScrollArea>

#include <map>

namespace fb {

EntryFieldController::EntryFieldController(CalcViewController* calcController)
    : UnitFieldController(calcController)
{
}

EntryFieldController::~EntryFieldController()
{
    finishSlide();
}

float EntryFieldController::loadEntryField(EntryField* field, float y)
{
    field_ = field;
    editor_ = std::make_unique<EntryKeyEditor>(field);
    ValueRowStyle style;
    style.outline = true;
    style.tappableValue = true;
    style.tappableUnits = !field->isFixed();
    const float next = loadRow(field, style, y);
    if (row_)
        QObject::connect(row_->clearButton(), &QAbstractButton::clicked, row_, [this] { clearField(); });
    return next;
}

void EntryFieldController::clear()
{
    finishSlide();
    field_ = nullptr;
    editor_.reset();
    UnitFieldController::clear();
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
    if (editor_)
        editor_->activate();
}

void EntryFieldController::deactivate()
{
    if (editor_ && activeValue_) {
        // A pending operation completes, and what it wrote is shown.
        editor_->finish();
        valueChanged();
    }
    finishSlide();
    activeValue_ = false;
}

void EntryFieldController::keyPressed(std::int64_t keyCode)
{
    if (!field_ || !editor_)
        return;
    // The angle keypad types angles itself; a code that reaches an angle
    // field is none of its keys and must not close it.
    if (field_->entryType() == "angle")
        return;
    if (editor_->keyPressed(keyCode))
        edited();
    else if (editor_->keyRefused())
        refuseKey();
}

void EntryFieldController::typeCharacter(char c)
{
    if (!field_ || !editor_)
        return;
    switch (editor_->typeCharacter(c)) {
    case EntryKeyEditor::Typed::Written:
        edited();
        break;
    case EntryKeyEditor::Typed::Refused:
        refuseKey();
        break;
    case EntryKeyEditor::Typed::Taken:
        break;
    }
    if (KeypadController* keypad = currentKeypad())
        keypad->showSegmentFor(editor_->segmentCode());
}

void EntryFieldController::refuseKey()
{
    if (row_)
        row_->shakeValue();
}

std::int64_t EntryFieldController::highlightedButton() const
{
    return editor_ ? editor_->highlightedButton() : -1;
}

bool EntryFieldController::newlyActive() const
{
    return !editor_ || editor_->newlyActive();
}

bool EntryFieldController::showsClearButton() const
{
    return field_ && field_->entryType() != "angle";
}

void EntryFieldController::clearField()
{
    // The keypad knows the blank of its kind of value: the calendar clears
    // to today and turns to it, the day switches all go off.
    KeypadController* keypad = currentKeypad();
    if (keypad)
        keypad->clear();
    else
        clearValue();
    if (editor_)
        editor_->activate();
    if (keypad)
        keypad->startOver();
}

void EntryFieldController::clearValue()
{
    if (!editor_)
        return;
    editor_->clear();
    edited();
}

void EntryFieldController::reset()
{
    if (!field_)
        return;
    field_->reset();
    formatAndDisplay();
    markChanged();
}

void EntryFieldController::valueChanged()
{
    formatAndDisplay();
    markChanged();
}

void EntryFieldController::edited()
{
    valueChanged();
    if (calcController() && !buildingKeypad())
        calcController()->updateFields();
}

void EntryFieldController::changeValue(const std::string& text)
{
    if (!field_)
        return;
    field_->changeValue(text);
    // The angle keypad writes its live reading and typed angles here: the
    // results follow the angle as it changes.
    edited();
}

void EntryFieldController::changeDoubleValue(double number)
{
    if (!field_)
        return;
    field_->changeDoubleValue(number);
    // The calendar, the day switches and the keypads' clear write numbers
    // here: what they write shows in the results at once, as typed keys do.
    edited();
}

void EntryFieldController::changeCalcValue(const CalcValue& value)
{
    if (!field_)
        return;
    field_->changeCalcValue(value);
    // The map keypad measures here: results follow every click.
    edited();
}

void EntryFieldController::selectUnitsId(const std::string& unitsId)
{
    if (!field_)
        return;
    const int oldType = keypadType();
    field_->changeOp(-1);
    field_->changeUnits(unitsId);
    valueChanged();
    if (keypadType() == oldType) {
        if (currentKeypad())
            currentKeypad()->unitsChanged(field_->currentUnits);
        return;
    }
    // The new entry type starts in its first mode, as its keypad does.
    const std::string type = field_->entryType();
    if (editor_)
        editor_->setHighlightedButton(type == "feet" ? 301 : type == "inches" ? 302 : -1);
    if (!activeValue_ || !row_)
        return;
    finishSlide();
    leavingKeypad_ = takeKeypad();
    loadKeypad();
    KeypadController* keypad = currentKeypad();
    if (!keypad)
        return;
    const double maxHeight = calcController() ? calcController()->calcArea()->height() : 0;
    const QRectF rect = activeControlRectsWithWidth(areaWidth(), maxHeight).keypad;
    placeKeypad(keypad, rect.translated(rect.width(), 0));
    auto* slide = new QPropertyAnimation(keypad->keypadView(), "pos", row_);
    slide->setDuration(kKeypadSlide);
    slide->setEndValue(pixelRect(rect).topLeft());
    QObject::connect(slide, &QAbstractAnimation::finished, row_, [this] {
        slide_ = nullptr;
        if (leavingKeypad_) {
            leavingKeypad_->detach();
            leavingKeypad_->remove();
            leavingKeypad_.reset();
        }
    });
    slide_ = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void EntryFieldController::finishSlide()
{
    if (slide_)
        slide_->setCurrentTime(slide_->totalDuration());
}

std::optional<std::string> EntryFieldController::pasteUnitTypeId() const
{
    if (!field_ || !field_->unitType)
        return std::nullopt;
    return field_->unitType->unitTypeId;
}

void EntryFieldController::pasteFromClipboard(std::size_t index)
{
    Library* lib = library();
    if (!field_ || !lib || !lib->clipboard || index >= lib->clipboard->size())
        return;
    const DictRef entry = lib->clipboard->dictAt(index);
    if (!entry)
        return;
    const std::string unitTypeId = entry->stringOr("unitTypeId", "");
    const std::string unitsId = entry->stringOr("unitsId", "");
    const CalcValue pasted = CalcValue::initWithDictionary(*entry, std::nullopt);
    const UnitType pastedType(unitTypeId, lib);
    const Units* pastedUnits = pastedType.unitsForUnitsId(unitsId);

    if (field_->unitType) {
        const Units* same = nullptr;
        if (field_->unitType->unitTypeId == unitTypeId)
            same = field_->unitType->unitsForUnitsId(unitsId);
        else if (pastedUnits)
            same = field_->unitType->unitsForUnitsLabel(pastedUnits->label);
        if (!same)
            same = field_->currentUnits;
        if (same)
            selectUnitsId(same->unitsId);
    }

    const std::string fieldEntry = field_->currentUnits ? field_->currentUnits->entry : std::string();
    const std::string pastedEntry = pastedUnits ? pastedUnits->entry : pasted.dataType().value_or("");
    // A time of day lands on the field's own day, as a typed one does, so
    // that times subtracted from one another count the hours between them.
    const bool timeOfDay = (fieldEntry == "time" && (pastedEntry == "time" || pastedEntry == "date" || pastedEntry == "dateTime"))
                           || (fieldEntry == "dateTime" && pastedEntry == "time");
    if (pasted.dataType() == fieldEntry && !timeOfDay) {
        // The number comes as typing it would: a result copied with its
        // format's decimals (6.00) shows in the field's own form (6).
        CalcValue value = pasted;
        if (fieldEntry != "text")
            value.trimTrailingZeros();
        field_->changeCalcValue(value);
    } else {
        const double number = std::strtod(entry->stringOr("value", "0").c_str(), nullptr);
        const CalendarUtils calendar = field_->topic->calendar();
        double value = number;
        if (fieldEntry == "date" && pastedEntry == "dateTime")
            value = calendar.dateOnly(number);
        else if (fieldEntry == "date" && pastedEntry == "time")
            value = calendar.dateOnly(lib->clock().now());
        else if (timeOfDay) {
            const ValuePtr& current = field_->currentValue();
            value = calendar.dateTimeFromTime(number, current ? std::optional(current->numericValue()) : std::nullopt,
                                              lib->clock());
        }
        field_->changeDoubleValue(value);
    }
    edited();
}

} // namespace fb
