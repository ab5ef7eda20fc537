// A value as the driver's --json output shows it.
#pragma once

#include "app/cli/Json.h"
#include "core/value/CalcValue.h"

namespace fb::cli {

// {"stringValue", "numericValue", "dataType", "errorString"}
Json valueJson(const CalcValue& value);

} // namespace fb::cli
