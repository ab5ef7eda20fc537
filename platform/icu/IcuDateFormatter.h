// Date text through ICU: UTS #35 patterns in ICU's default locale and time
// zone, which ICU takes from the process environment (LC_ALL, LANG, TZ) when
// first used.
#pragma once

#include "core/base/DateFormatter.h"

namespace fb {

class IcuDateFormatter final : public DateFormatter {
public:
    // Empty text for a pattern ICU rejects or a moment that is not a number.
    std::string format(double seconds, const std::string& pattern) const override;
};

} // namespace fb
