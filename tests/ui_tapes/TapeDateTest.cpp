/*
 * Checks tapeDateText, which turns a PlistDate, counted in seconds from a reference date, into a
 * medium date and short time in the default locale, and gives an empty string for a missing or
 * unusable date.
 */
#include "ui/shell/TapeDate.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>

namespace fb {
namespace {

// The tests run with TZ=UTC: 100 seconds after the reference date is
// 1 January 2001, 00:01:40.
struct LocaleCase {
    QLocale locale;
    const char* text;
};

class TapeDate : public testing::Test {
protected:
    // Restores the C locale after each test, since the locale loop leaves its last case as the
    // process default.
    ~TapeDate() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(TapeDate, MediumDateAndShortTimeInTheUsersLocale)
{
    const LocaleCase cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Jan 1, 2001 12:01 AM"},
        {QLocale(QLocale::German, QLocale::Germany), "1. Jan. 2001 00:01"},
        {QLocale(QLocale::French, QLocale::France), "1 janv. 2001 00:01"},
        {QLocale::c(), "1 Jan 2001 00:01"},
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // The default locale, not an argument, selects the format, so each case sets it before
        // formatting.
        QLocale::setDefault(c.locale);
        EXPECT_EQ(tapeDateText(PlistDate{100}), QString::fromUtf8(c.text));
    }
}

TEST_F(TapeDate, NoDateOrOneOutOfReachShowsNothing)
{
    EXPECT_EQ(tapeDateText(std::nullopt), "");
    EXPECT_EQ(tapeDateText(PlistDate{std::numeric_limits<double>::quiet_NaN()}), "");
    EXPECT_EQ(tapeDateText(PlistDate{std::numeric_limits<double>::infinity()}), "");
    EXPECT_EQ(tapeDateText(PlistDate{1e300}), "");
    // Before the reference date is still a date.
    EXPECT_FALSE(tapeDateText(PlistDate{-86400.0 * 365}).isEmpty());
}

} // namespace
} // namespace fb
