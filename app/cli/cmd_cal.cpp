// cal: the business-day and weekday arithmetic of calculator topics.
// Dates are local days (YYYY-MM-DD, meaning local midnight) or seconds since
// 1 January 2001 00:00:00 UTC.
#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "core/base/CalendarService.h"
#include "core/library/CalendarUtils.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <regex>
#include <string>

namespace fb::cli {
namespace {

// A text of exactly YYYY-MM-DD is checked as a calendar day, so month 13 or a 30th of February is
// refused, and is turned into local midnight by the calendar. Any other text must be one finite
// number in full, so "inf", "nan" and a trailing space are refused.
double parseDate(const CalendarService& calendar, const std::string& text)
{
    static const std::regex day(R"((\d{4})-(\d{2})-(\d{2}))");
    std::smatch m;
    if (std::regex_match(text, m, day)) {
        int y = std::stoi(m[1]), mo = std::stoi(m[2]), d = std::stoi(m[3]);
        using namespace std::chrono;
        if (!year_month_day(year(y), month(unsigned(mo)), std::chrono::day(unsigned(d))).ok())
            throw UsageError{"no such day: " + text};
        return calendar.instantFrom({y, mo, d});
    }
    double seconds = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds))
        throw UsageError{"not a date (YYYY-MM-DD or seconds since 2001): " + text};
    return seconds;
}

// from_chars reports a value outside the 32-bit range, such as 3000000000, as an error, and a
// leading '+' or space stops it at once, so both end in the UsageError.
std::int32_t parseInt(const std::string& text, const char* what)
{
    std::int32_t n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size())
        throw UsageError{std::string("not a ") + what + " (32-bit integer): " + text};
    return n;
}

// Breaks the instant into local fields and prints them zero-padded with seconds, so local midnight
// ends in 00:00:00.
std::string localText(const CalendarService& calendar, double instant)
{
    CalendarFields f = calendar.fieldsOf(instant);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute, f.second);
    return buf;
}

// The count goes to Json as long long, one of the integer types Json takes.
int printCount(CliContext& ctx, std::int64_t count)
{
    if (ctx.json)
        *ctx.out << Json::object().set("count", static_cast<long long>(count)) << "\n";
    else
        *ctx.out << count << "\n";
    return 0;
}

// Text output puts the local time and the seconds, to 15 significant digits, on one tab-separated
// line; JSON carries the seconds as a number.
int printDate(CliContext& ctx, double instant)
{
    const std::string local = localText(*ctx.env.calendar, instant);
    if (ctx.json) {
        *ctx.out << Json::object().set("date", local).set("seconds", instant) << "\n";
    } else {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.15g", instant);
        *ctx.out << local << "\t" << seconds << "\n";
    }
    return 0;
}

// count leaves out the operation word at args[0], so business-days with its two dates needs three
// arguments.
void expectArguments(const std::vector<std::string>& args, std::size_t count)
{
    if (args.size() != count + 1)
        throw UsageError{"cal " + args[0] + " takes " + std::to_string(count) + " arguments"};
}

int runCal(CliContext& ctx, const std::vector<std::string>& args)
{
    if (args.empty())
        throw UsageError{"cal needs an operation"};
    const CalendarService& calendar = *ctx.env.calendar;
    const CalendarUtils utils(calendar);
    const std::string& op = args[0];
    // An operation's dates are parsed as arguments of one call, whose order of evaluation C++
    // leaves open, so which of two bad dates is reported is not fixed.
    if (op == "business-days") {
        expectArguments(args, 2);
        return printCount(ctx, utils.businessDaysFrom(parseDate(calendar, args[1]), parseDate(calendar, args[2])));
    }
    if (op == "add-business-days") {
        expectArguments(args, 2);
        return printDate(ctx, utils.dateFromBusinessDays(parseDate(calendar, args[1]), parseInt(args[2], "count")));
    }
    if (op == "weekday-count") {
        // MASK adds the chosen weekdays' values, e.g. Saturday and Sunday together are 65.
        expectArguments(args, 3);
        return printCount(ctx, utils.weekdayCountFrom(parseDate(calendar, args[1]), parseDate(calendar, args[2]),
                                                      parseInt(args[3], "weekday set")));
    }
    if (op == "from-weekday-count") {
        expectArguments(args, 3);
        return printDate(ctx, utils.dateFromWeekdayCount(parseDate(calendar, args[1]), parseInt(args[2], "count"),
                                                         parseInt(args[3], "weekday set")));
    }
    throw UsageError{"unknown operation '" + op + "'"};
}

CommandRegistration cal({"cal",
                         "business-days A B | add-business-days D N | weekday-count A B MASK | "
                         "from-weekday-count D N MASK",
                         "business days and counts of chosen weekdays (MASK: 1 Sunday, 2 Monday … 64 Saturday; "
                         "dates YYYY-MM-DD or seconds since 2001)",
                         runCal});

} // namespace
} // namespace fb::cli
