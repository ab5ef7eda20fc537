/*
 * Builds the four keys in this order from the value's accessors; an empty optional among them
 * prints as null.
 */
#include "app/cli/ValueJson.h"

namespace fb::cli {

Json valueJson(const CalcValue& value)
{
    return Json::object()
        .set("stringValue", value.stringValue())
        .set("numericValue", value.numericValue())
        .set("dataType", value.dataType())
        .set("errorString", value.errorString());
}

} // namespace fb::cli
