/*
 * Maps keypad type codes to factories, each of which builds a new keypad for a field. The map is a
 * function-local static that gets the standard keypads on first use. registerKeypad and makeKeypad
 * therefore both start from a filled map, whichever of them is called first.
 */
#include "ui/keypads/KeypadRegistry.h"

#include "ui/keypads/CalcKeypadController.h"
#include "ui/keypads/DateKeypadController.h"
#include "ui/keypads/DurationKeypadController.h"
#include "ui/keypads/KeypadController.h"
#include "ui/keypads/LengthKeypadController.h"
#include "ui/keypads/NumericKeypadController.h"
#include "ui/keypads/ListKeypadController.h"
#include "ui/keypads/PasteKeypadController.h"
#include "ui/keypads/UnitsKeypadController.h"
#include "ui/keypads/WeekdayKeypadController.h"

#include <map>

namespace fb {
namespace {

std::map<int, KeypadMaker>& registry()
{
    // The immediately called lambda runs only once. Later registrations change this same map.
    static std::map<int, KeypadMaker> makers = [] {
        std::map<int, KeypadMaker> standard;
        // Each keypad of this folder adds itself here, by its type code.
        standard[1] = [](FieldEditor* f) { return std::make_unique<NumericKeypadController>(f); };
        standard[6] = [](FieldEditor* f) { return std::make_unique<CalcKeypadController>(f); };
        standard[7] = [](FieldEditor* f) { return std::make_unique<FeetKeypadController>(f); };
        standard[8] = [](FieldEditor* f) { return std::make_unique<InchesKeypadController>(f); };
        // Several codes share one class: 3, 14 and 15 each make a date keypad, and 11 to 13 each
        // make a duration keypad. Every call builds a separate instance.
        for (const int type : {3, 14, 15})
            standard[type] = [](FieldEditor* f) { return std::make_unique<DateKeypadController>(f); };
        for (const int type : {11, 12, 13})
            standard[type] = [](FieldEditor* f) { return std::make_unique<DurationKeypadController>(f); };
        standard[16] = [](FieldEditor* f) { return std::make_unique<WeekdayKeypadController>(f); };
        standard[4] = [](FieldEditor* field) { return std::make_unique<ListKeypadController>(field); };
        standard[5] = [](FieldEditor* field) { return std::make_unique<UnitsKeypadController>(field); };
        standard[10] = [](FieldEditor* field) { return std::make_unique<PasteKeypadController>(field); };
        return standard;
    }();
    return makers;
}

} // namespace

// registry() fills in the standard entries first, so registering type 6 later replaces the
// calculator factory rather than being overwritten by it.
void registerKeypad(int keypadType, KeypadMaker maker) { registry()[keypadType] = std::move(maker); }

std::unique_ptr<KeypadController> makeKeypad(int keypadType, FieldEditor* fieldController)
{
    const auto maker = registry().find(keypadType);
    // An unknown type gives null, with no keypad built.
    if (maker == registry().end())
        return nullptr;
    return maker->second(fieldController);
}

} // namespace fb
