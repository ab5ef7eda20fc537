#include "core/library/SearchHit.h"

#include "core/value/NumberText.h"

#include <climits>
#include <cmath>

namespace fb {
namespace {

// Counters are written as decimal strings; a number leaf reads as well.
// Whatever the value, the result is a counter that can still be counted on.
int counterIn(const PlistValue* value)
{
    double number = 0;
    if (!value)
        return 0;
    if (const std::string* text = value->string())
        number = readNumber(*text);
    else if (const std::int64_t* integer = value->integer())
        number = double(*integer);
    else if (const double* real = value->real())
        number = *real;
    if (std::isnan(number))
        return 0;
    if (number <= double(INT_MIN))
        return INT_MIN;
    if (number >= double(INT_MAX))
        return INT_MAX;
    return int(number);
}

} // namespace

SearchHit SearchHit::initWithDict(const PlistDict& dict)
{
    return SearchHit{dict.stringOr("searchTerm", ""), dict.stringOr("topicId", ""), counterIn(dict.find("counter"))};
}

DictRef SearchHit::saveDict() const
{
    auto dict = PlistDict::make();
    dict->set("searchTerm", searchTerm);
    dict->set("topicId", topicId);
    dict->set("counter", formatC("%d", counter));
    return dict;
}

std::string searchHitKey(const std::string& searchTerm, const std::string& topicId)
{
    return searchTerm + "::" + topicId;
}

} // namespace fb
