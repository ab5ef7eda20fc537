// Which keypad a field's keypad type stands for. The number, date, units
// and list keypads live here; the map and angle keypads belong to the tools
// above the topic screen, so they register themselves at start-up instead
// of being named here.
#pragma once

#include <functional>
#include <memory>

namespace fb {

class FieldEditor;
class KeypadController;

using KeypadMaker = std::function<std::unique_ptr<KeypadController>(FieldEditor*)>;

// Replaces whatever the type stood for.
void registerKeypad(int keypadType, KeypadMaker maker);
// None for a type without a keypad.
std::unique_ptr<KeypadController> makeKeypad(int keypadType, FieldEditor* fieldController);

} // namespace fb
