/*
 * Formats an engine instant through a SimpleDateFormat built anew on each call from the pattern,
 * ICU's default locale and a fresh default zone.
 */
#include "platform/icu/IcuDateFormatter.h"

#include "core/base/Clock.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>

namespace fb {

std::string IcuDateFormatter::format(double seconds, const std::string& pattern) const
{
    if (!std::isfinite(seconds))
        return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat formatter(icu::UnicodeString::fromUTF8(pattern), icu::Locale::getDefault(), status);
    if (U_FAILURE(status))
        return {};
    formatter.adoptTimeZone(icu::TimeZone::createDefault());
    icu::UnicodeString text;
    icu::FieldPosition position;
    // As in the calendar service, seconds from 2001 become milliseconds from 1970, so 0 formats as
    // midnight on 1 January 2001 UTC, shown in the default zone.
    formatter.format((seconds + kUnixToReferenceSeconds) * 1000.0, text, position, status);
    if (U_FAILURE(status))
        return {};
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace fb
