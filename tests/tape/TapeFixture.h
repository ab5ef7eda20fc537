// The calculator fixture as a library "Field Guide" with tape colour
// #224466, its topic "t" titled "Lumber" (short "Boards"), dollars labelled
// "USD", and a date formatter that shows which pattern it was given.
// cli() runs the driver on the same folders; BoardsFixture adds fields.
#pragma once

#include "core/base/DateFormatter.h"
#include "core/value/NumberText.h"
#include "tests/calc/CalcFixture.h"
#include "tests/support/RunCli.h"

#include <string>
#include <vector>

namespace fb::test {

// "pattern|seconds", so a test sees the pattern a report chose without
// depending on the zone or locale of the machine.
class PatternDates final : public DateFormatter {
public:
    std::string format(double seconds, const std::string& pattern) const override
    {
        return pattern + "|" + formatC("%.0f", seconds);
    }
};

// A call the driver must refuse: its exit status and part of its message.
struct RefusedCall {
    std::vector<std::string> args;
    int status;
    const char* message;
};

struct TapeFixture : CalcFixture {
    PatternDates dates;

    TapeFixture()
    {
        env.dateFormatter = &dates;
        env.temporaryDir = documents.path();
        content.setting("title", "Field Guide").setting("tapeColor", "#224466");
        DictRef topic = content.root()->getDict("topics")->getDict("t");
        topic->set("title", "Lumber");
        topic->set("shortTitle", "Boards");
        addUnitType(content, "5",
                    {{{"unitsId", "1"}, {"title", "Dollars"}, {"label", "USD"}, {"symbol", "$"}, {"entry", "money"}}});
    }

    // The driver on this fixture's content and user state.
    CliResult cli(std::vector<std::string> args)
    {
        content.writeTo(resources.path());
        args.insert(args.begin(), {"--resources", resources.path(), "--documents", documents.path()});
        return runCli(args);
    }

    void expectRefused(const std::vector<RefusedCall>& calls)
    {
        for (const auto& call : calls) {
            auto result = cli(call.args);
            EXPECT_EQ(result.status, call.status) << call.args.back();
            EXPECT_NE(result.err.find(call.message), std::string::npos) << call.args.back() << ": " << result.err;
        }
    }
};

inline const std::string kBoardsBar =
    "<table@#224466@#000000@0.0><tr><td@300><b><fs@#ffffff>Boards</fs></b></td></tr></table><br.2>\n";

// Topic "t" as boards priced by width: width and price typed, their cost
// computed, a heading and a passage, all sent to the tape, and a scratch
// entry that is shown but not sent.
struct BoardsFixture : TapeFixture {
    BoardsFixture()
    {
        field({{"fieldId", "width"}, {"fieldType", "entry"}, {"shortLabel", "W"}, {"unitTypeId", "2"},
               {"defaultUnitsId", "1"}, {"defaultValue", "12"}, {"sendToTape", "YES"}});
        field({{"fieldId", "price"}, {"fieldType", "entry"}, {"shortLabel", "Price"}, {"unitTypeId", "5"},
               {"defaultUnitsId", "1"}, {"defaultValue", "4.5"}, {"sendToTape", "YES"}});
        field({{"fieldId", "cost"}, {"fieldType", "calc"}, {"shortLabel", "Cost"}, {"unitTypeId", "5"},
               {"defaultUnitsId", "1"}, {"format", "0.2"}, {"equation", "width*price"}, {"sendToTape", "YES"}});
        field({{"fieldId", "gap"}, {"fieldType", "spacer"}, {"label", "Notes"}, {"sendToTape", "YES"}});
        field({{"fieldId", "note"}, {"fieldType", "text"}, {"text", "Cut the boards."}, {"sendToTape", "YES"}});
        field({{"fieldId", "scratch"}, {"fieldType", "entry"}, {"shortLabel", "Scratch"}, {"defaultValue", "1"}});
    }

    // The report of one record with that width and cost.
    static std::string boards(const std::string& width, const std::string& cost)
    {
        return kBoardsBar + "<ti1>W: " + width + " ft\n<br><ti1>Price: $4.5 USD\n<br><ti1>Cost: $" + cost +
               " USD\n<br><p.5><b>Notes</b>\n<br>Cut the boards.\n";
    }

    // Records of widths 1 to count, the last one on top.
    void addRecords(int count)
    {
        for (int i = 1; i <= count; ++i)
            ASSERT_EQ(cli({"tape", "add", "t", "--set", "width=" + std::to_string(i)}).status, 0);
    }
};

} // namespace fb::test
