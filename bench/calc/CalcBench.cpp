// A loan amortization topic written in old style: a loop field running 360
// monthly passes, each recalculating eleven calculated fields that see about
// thirty field variables, and a passage writing one line per month.
//
// RefreshPass is one layout pass of the topic screen, saving included.
// LiteralOldStyleAssignments is the peer: the variable assignments of the
// same number of calculations done as the text "id = %f" printed and
// evaluated for every field, over freshly collected field values.
#include "core/calc/Topic.h"
#include "core/expr/Evaluator.h"
#include "core/library/Library.h"
#include "core/value/NumberText.h"
#include "platform/icu/IcuCalendarService.h"
#include "platform/icu/IcuDateFormatter.h"
#include "platform/plist/LibplistIO.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <utility>

namespace fb {
namespace {

using Description = std::initializer_list<std::pair<const char*, std::string>>;

// Builds a property dictionary in which every value is stored as text, as each record of this
// library is.
DictRef record(Description description)
{
    auto dict = PlistDict::make();
    for (const auto& [key, value] : description)
        dict->set(key, value);
    return dict;
}

// Fields in order: four loan entries, sixteen entries that only widen the set of variables, the
// loop n, eleven calculated fields and the schedule text. That makes 32 fields, the thirty-odd
// variables each calculation sees.
ArrayRef loanFields()
{
    auto fields = PlistArray::make();
    auto entry = [&](const char* id, const char* value) {
        fields->append(record({{"fieldId", id}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
                               {"defaultValue", value}, {"label", id}}));
    };
    // A given initial value turns the field into an accumulator, which is how an equation can name
    // the field itself (totint) or a field defined after it (begbal reads endbal).
    auto calc = [&](const char* id, const char* equation, const char* initialValue = nullptr) {
        auto field = record({{"fieldId", id}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
                             {"equation", equation}, {"label", id}});
        if (initialValue) {
            field->set("accumulator", "YES");
            field->set("initialValue", initialValue);
        }
        fields->append(field);
    };
    entry("principal", "250000");
    entry("rate", "6.5");
    entry("years", "30");
    entry("extra", "0");
    for (const char* id : {"tax", "insurance", "hoa", "pmi", "startYear", "startMonth", "points", "fees", "downPct",
                           "price", "income", "debts", "reserve", "closing", "escrow", "inflation"})
        entry(id, "1.25");
    // The end is the years entry times twelve: 30 * 12 = 360 passes, which stays below maxCount
    // 1000.
    fields->append(record({{"fieldId", "n"}, {"fieldType", "loop"}, {"start", "1"}, {"end", "[[years.value]]*12"},
                           {"increment", "1"}, {"comparison", "<="}, {"maxCount", "1000"}}));
    // With rate 6.5 this gives 6.5 / 1200, about 0.005417 a month.
    calc("mrate", "rate/1200");
    calc("npay", "years*12");
    // With principal 250000, mrate about 0.005417 and npay 360, this comes to about 1580.17 a
    // month.
    calc("payment", "principal*mrate/(1-(1+mrate)^-npay)+extra");
    // Each pass starts from the balance the previous pass ended with, and the first pass starts
    // from principal.
    calc("begbal", "endbal", "principal");
    calc("intpart", "begbal*mrate");
    calc("prinpart", "payment-intpart");
    calc("endbal", "begbal-prinpart");
    calc("totint", "totint+intpart", "intpart");
    calc("totprin", "totprin+prinpart", "prinpart");
    // For example, n = 13 gives year ceil(13/12) = 2, and the next line gives month 13 - 12 = 1.
    calc("year", "ceil(n/12)");
    calc("month", "n-(year-1)*12");
    // The text between [[n.loop]] and [[n.next]] is written once for each pass, giving one table
    // row per month.
    fields->append(record({{"fieldId", "schedule"}, {"fieldType", "text"},
                           {"text", "<table>[[n.loop]][[year.value]]/[[month.value]] [[begbal.formatted]] "
                                    "[[intpart.formatted]] [[prinpart.formatted]] [[endbal.formatted]]<br>"
                                    "[[n.next]]</table>Total interest [[totint.formatted]]"}}));
    return fields;
}

DictRef loanLibrary()
{
    auto units = PlistDict::make();
    units->set("1", record({{"unitsId", "1"}, {"title", "Number"}, {"label", ""}, {"entry", "numeric"}}));
    auto family = record({{"unitTypeId", "1"}, {"title", "Numbers"}, {"defaultUnitsId", "1"}});
    family->set("units", units);
    auto unitTypes = PlistDict::make();
    unitTypes->set("1", family);

    auto topic = record({{"topicId", "loan"}, {"chapterId", "c"}, {"title", "Loan amortization"}, {"type", "calc"}});
    topic->set("fields", loanFields());
    auto topics = PlistDict::make();
    topics->set("loan", topic);

    auto root = PlistDict::make();
    root->set("unitTypes", unitTypes);
    root->set("topics", topics);
    return root;
}

struct LoanFixture {
    std::filesystem::path folder;
    LibplistIO io;
    SystemClock clock;
    IcuCalendarService calendar{"UTC"};
    IcuDateFormatter dateFormatter;
    Environment env;
    // Declared after env and before topic: members are destroyed in reverse order, so the topic
    // goes before the library it was built on.
    std::unique_ptr<Library> library;
    std::unique_ptr<Topic> topic;

    LoanFixture()
    {
        // mkdtemp rewrites the Xs in place, so the pattern must be a writable array rather than a
        // string literal.
        char pattern[] = "/tmp/calc_bench_XXXXXX";
        folder = mkdtemp(pattern);
        io.write((folder / "library.plist").string(), loanLibrary());
        env.resourceDir = folder.string();
        env.documentsDir = folder.string();
        env.plist = &io;
        env.clock = &clock;
        env.calendar = &calendar;
        env.dateFormatter = &dateFormatter;
        library = std::make_unique<Library>(env);
        topic = std::make_unique<Topic>("loan", library.get());
        // One full calculation before timing starts, so every timed pass recalculates a topic that
        // has already been computed.
        topic->refreshFields();
    }

    // Deletes the temporary folder together with the library.plist and anything else written into
    // it.
    ~LoanFixture() { std::filesystem::remove_all(folder); }
};

void RefreshPass(benchmark::State& state)
{
    LoanFixture loan;
    for (auto _ : state)
        loan.topic->refreshFields();
    // passes is the fixed 360 of the loop and is not counted. endbal is the balance after the last
    // pass, which a full 360-month schedule brings to about zero.
    state.counters["passes"] = 360;
    state.counters["endbal"] = loan.topic->fieldForId("endbal")->currentValue()->numericValue();
}
BENCHMARK(RefreshPass)->Unit(benchmark::kMillisecond);

void LiteralOldStyleAssignments(benchmark::State& state)
{
    LoanFixture loan;
    // Eleven calculations per loop pass, 360 passes, and the eleven of the pass itself.
    constexpr int kCalculations = 11 * 361;
    for (auto _ : state) {
        for (int i = 0; i < kCalculations; ++i) {
            // Each calculation starts from a new evaluator and a newly collected set of field
            // values, so nothing is reused between calculations.
            Evaluator evaluator;
            const FieldValues values = loan.topic->fieldValues();
            for (const std::string& id : loan.topic->fieldIdsSorted()) {
                auto found = values.find(id);
                // Fields without text, such as the loop and the schedule, are skipped, so only
                // fields that hold a value are assigned.
                if (found == values.end() || !found->second->stringValue() || found->second->stringValue()->empty())
                    continue;
                // formatC with %f prints six decimals, so the rate entry becomes "rate =
                // 6.500000", which the evaluator then parses.
                benchmark::DoNotOptimize(
                    evaluator.evaluate(id + formatC(" = %f", found->second->numericValue())));
            }
        }
    }
}
BENCHMARK(LiteralOldStyleAssignments)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fb
