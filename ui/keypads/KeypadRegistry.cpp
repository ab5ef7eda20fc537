#include "ui/keypads/KeypadRegistry.h"

#include "ui/keypads/KeypadController.h"

#include <map>

namespace fb {
namespace {

std::map<int, KeypadMaker>& registry()
{
    static std::map<int, KeypadMaker> makers = [] {
        std::map<int, KeypadMaker> standard;
        // Each keypad of this folder adds itself here, by its type code.
        return standard;
    }();
    return makers;
}

} // namespace

void registerKeypad(int keypadType, KeypadMaker maker) { registry()[keypadType] = std::move(maker); }

std::unique_ptr<KeypadController> makeKeypad(int keypadType, FieldEditor* fieldController)
{
    const auto maker = registry().find(keypadType);
    if (maker == registry().end())
        return nullptr;
    return maker->second(fieldController);
}

} // namespace fb
