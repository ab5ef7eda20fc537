/*
 * Runs the command-line driver's cal subcommands in a child process and checks exit status and
 * standard output. Well-formed calls, with dates as text or as seconds and --json before or after,
 * must exit 0 with exact output; malformed ones must exit 2 and print nothing. The fixture records
 * TZ when it is constructed, and TearDown restores or unsets it, so one test's zone does not carry
 * into the next.
 */
#include "tests/support/RunCli.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace fb {
namespace {

using test::runCli;

// The driver reads its calendar in the zone TZ names; the child process
// inherits it from here.
class CalCli : public ::testing::Test {
protected:
    void useZone(const char* zone) { setenv("TZ", zone, 1); }
    void TearDown() override
    {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
    }

private:
    // Captured at construction, before any useZone call in the test body, so TearDown puts back
    // the TZ the process started with.
    std::optional<std::string> saved_ = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

TEST_F(CalCli, PrintsCountsAndDates)
{
    useZone("UTC");
    // 598492800 is 864000 s (ten days) before 599356800, which prints as 2019-12-30, so it is
    // 2019-12-20 and the second case is the first one reversed and negated. In the fourth case the
    // half second survives the step three days back.
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"cal", "business-days", "2019-12-20", "2019-12-31"}, "7\n"},
        {{"cal", "business-days", "2019-12-31", "598492800"}, "-7\n"},
        {{"cal", "add-business-days", "2019-12-28", "1"}, "2019-12-30 00:00:00\t599356800\n"},
        {{"cal", "add-business-days", "599356800.5", "-1"}, "2019-12-27 00:00:00\t599097600.5\n"},
        {{"cal", "weekday-count", "2019-01-07", "2019-01-11", "62"}, "5\n"},
        {{"cal", "from-weekday-count", "2019-01-13", "-1", "62"}, "2019-01-11 00:00:00\t568857600\n"},
        {{"--json", "cal", "business-days", "2019-12-20", "2019-12-31"}, "{\"count\":7}\n"},
        {{"cal", "from-weekday-count", "2019-01-13", "-1", "62", "--json"},
         "{\"date\":\"2019-01-11 00:00:00\",\"seconds\":568857600}\n"},
    };
    for (const auto& c : cases) {
        auto r = runCli(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[1];
    }
}

// Local midnight in summer time picks up the daylight-saving correction
// twice on the way.
TEST_F(CalCli, DatesAreLocal)
{
    struct Case {
        const char* zone;
        std::string out;
    } cases[] = {
        {"America/New_York", "2019-07-08 02:00:00\t584258400\n"},
        {"Europe/Berlin", "2019-07-08 02:00:00\t584236800\n"},
        {"Australia/Sydney", "2019-07-08 00:00:00\t584200800\n"},
    };
    for (const auto& c : cases) {
        useZone(c.zone);
        auto r = runCli({"cal", "add-business-days", "2019-07-05", "1"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.zone;
    }
}

TEST_F(CalCli, RejectsMalformedCalls)
{
    const std::vector<std::string> calls[] = {
        {"cal"},
        {"cal", "leap-years", "2019-01-01"},
        {"cal", "business-days", "2019-01-01"},
        {"cal", "business-days", "2019-02-30", "2019-03-01"},
        {"cal", "business-days", "yesterday", "2019-03-01"},
        {"cal", "business-days", "nan", "2019-03-01"},
        {"cal", "add-business-days", "2019-01-01", "1.5"},
        {"cal", "add-business-days", "2019-01-01", "3000000000"},
        {"cal", "weekday-count", "2019-01-01", "2019-02-01", "weekdays"},
    };
    for (const auto& args : calls) {
        auto r = runCli(args);
        // Status 2 covers a missing or unknown subcommand, a missing operand, an impossible or
        // non-date value, a fractional or out-of-int32 count, and a non-numeric weekday set.
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

} // namespace
} // namespace fb
