// Diagnostics as text, one per line, for test failure messages.
#pragma once

#include "app/content/Diagnostic.h"

#include <string>

namespace fb::content {

inline std::string describe(const Diagnostics& diagnostics)
{
    std::string text;
    for (const auto& d : diagnostics)
        text += d.place + ": " + d.message + "\n";
    return text;
}

} // namespace fb::content
