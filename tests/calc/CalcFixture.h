// A library in a temporary folder with one calculator topic "t" whose fields
// each test describes, a fixed clock, and unit families for lengths ("2"),
// plain numbers ("1"), text ("3"), money ("5") and dates ("6").
#pragma once

#include "core/calc/Topic.h"
#include "core/library/Library.h"
#include "platform/icu/IcuCalendarService.h"
#include "platform/icu/IcuDateFormatter.h"
#include "platform/plist/LibplistIO.h"
#include "tests/support/ContentBuilder.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TempDir.h"
#include "tests/units/UnitFamilies.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace fb::test {

using Description = std::initializer_list<std::pair<const char*, std::string>>;

// Fields pile up in content until open writes the library once. A field added after the first open
// or topic is therefore never written to the library.
struct CalcFixture {
    TempDir resources;
    TempDir documents;
    LibplistIO io;
    FixedClock clock{600000000}; // Monday 6 January 2020 10:40 UTC
    IcuCalendarService calendar;
    IcuDateFormatter dateFormatter;
    Environment env;
    ContentBuilder content;
    // Declared last, so it is destroyed first, before the io, clock, calendar and formatter that
    // env points at.
    std::unique_ptr<Library> library;

    explicit CalcFixture(const std::string& zone = "UTC") : calendar(zone)
    {
        env.resourceDir = resources.path();
        env.documentsDir = documents.path();
        env.buildVersion = "1";
        env.plist = &io;
        env.clock = &clock;
        env.calendar = &calendar;
        env.dateFormatter = &dateFormatter;
        // Topic "t" of kind calc sits in chapter "c" of book "b"; every field the tests add goes
        // to this topic.
        content.book("b", "Book", {"c"}).chapter("c", {"t"}).topic("t", "c", "calc", "Test topic");
        addFamilies();
    }

    // Returns the fixture so that calls chain.
    CalcFixture& field(Description description)
    {
        content.field("t", description);
        return *this;
    }

    // Only the first call writes the content and builds the library; later calls return that same
    // library.
    Library& open()
    {
        if (!library) {
            content.writeTo(resources.path());
            library = std::make_unique<Library>(env);
        }
        return *library;
    }

    // Each call builds a new Topic over the shared library. The link may carry more than the id,
    // as in the tests' "t@rate=5.5".
    std::unique_ptr<Topic> topic(const std::string& link = "t")
    {
        return std::make_unique<Topic>(link, &open());
    }

    // Runs SQL on library_v2.db in the resources folder, creating it.
    void database(const std::string& sql) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(resources.file("library_v2.db").c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        const int status = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        // The connection is closed before the status is checked, because a failing ASSERT_EQ
        // returns from this function.
        sqlite3_close(db);
        ASSERT_EQ(status, SQLITE_OK) << (message ? message : "");
    }

private:
    void addFamilies()
    {
        // Meters have factor 1 and feet 3.28084, so 2 m shows as 6.56 ft, printed as 6.6 at one
        // decimal. metricUnitsId and usUnitsId point feet and meters at each other.
        addUnitType(content, "2",
                    {{{"unitsId", "1"}, {"title", "Feet"}, {"label", "ft"}, {"entry", "numeric"},
                      {"factor", "3.28084"}, {"metricUnitsId", "2"}},
                     {{"unitsId", "2"}, {"title", "Meters"}, {"label", "m"}, {"entry", "numeric"}, {"factor", "1"},
                      {"usUnitsId", "1"}},
                     {{"unitsId", "3"}, {"title", "Length"}, {"label", "ft-in"}, {"entry", "feet"},
                      {"factor", "3.28084"}}});
        addUnitType(content, "1", {{{"unitsId", "1"}, {"title", "Number"}, {"label", "#"}, {"entry", "numeric"}}});
        addUnitType(content, "3", {{{"unitsId", "1"}, {"title", "Text"}, {"label", "text"}, {"entry", "text"}}});
        // The two money units differ by their factor: 1 for dollars and 0.5 for euros.
        addUnitType(content, "5",
                    {{{"unitsId", "1"}, {"title", "Dollars"}, {"symbol", "$"}, {"entry", "money"}, {"factor", "1"}},
                     {{"unitsId", "2"}, {"title", "Euros"}, {"symbol", "€"}, {"entry", "money"}, {"factor", "0.5"}}});
        addUnitType(content, "6", {{{"unitsId", "1"}, {"title", "Date"}, {"symbol", "yyyy-MM-dd"}, {"entry", "date"}}});
    }
};

// A field of the fixture's kinds by id.
template <typename Kind>
Kind& fieldOf(Topic& topic, const std::string& fieldId)
{
    // The cast gives null both for an unknown id and for a field of another kind, and either case
    // throws rather than returning a null reference.
    auto* field = dynamic_cast<Kind*>(topic.fieldForId(fieldId));
    if (!field)
        throw std::runtime_error("no such field " + fieldId);
    return *field;
}

} // namespace fb::test
