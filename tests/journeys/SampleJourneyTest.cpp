// A person's sessions on every calculator of the sample library, in the
// fieldbook program's scripted mode: values typed on the keyboard and tapped
// on the keypads, a unit changed, the unit system and the currency switched
// in the settings and back, the result added to the tape and reopened from
// it. At each look at the screen every result row is read as a person reads
// it and compared with the figure worked out here from the inputs, by the
// trade's own formulas.
#include "tests/journeys/ShownFigure.h"
#include "tests/support/RunFieldbook.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace fb::test {
namespace {

// Figures by field id, in the base units of ShownFigure; a list field's
// figure is its choice's key.
using Figures = std::map<std::string, double>;

// What a topic's result rows must show: figures (none for a blank row) and
// texts (a looked-up sentence, or words a passage must hold).
struct Results {
    std::map<std::string, double> figures;
    std::vector<std::pair<std::string, std::string>> texts;
};

struct Calculator {
    const char* topic;
    std::vector<const char*> inputs; // entry fields a person reads as figures
    std::function<Results(const Figures&)> results;
    // Inputs only the screen knows, such as the minute the topic was opened.
    std::vector<const char*> inputsAsShown = {};
};

double feet(double base) { return base / kFoot; }
double inches(double base) { return base / kInch; }
double squareFeet(double base) { return base / kSquareFoot; }
double degrees(double radians) { return radians * 180 / std::numbers::pi; }
const double kBlank = std::nan("");

// ---- The calculators, by the formulas of the trade -------------------------

const Calculator kBoardFeet{"10", {"thickness", "width", "length", "pieces", "price"}, [](const Figures& in) {
    if (in.at("thickness") <= 0 || in.at("width") <= 0 || in.at("length") <= 0 || in.at("pieces") <= 0)
        return Results{{{"boardFeet", kBlank}, {"cost", kBlank}},
                       {{"summary", "Enter a thickness, a width, a length and a number of pieces above zero."}}};
    // A board foot is 144 cubic inches: a board 1 in thick, 12 in wide, 1 ft long.
    const double boardFeet = in.at("pieces") * inches(in.at("thickness")) * inches(in.at("width")) * feet(in.at("length")) / 12;
    return Results{{{"boardFeet", boardFeet}, {"cost", boardFeet * in.at("price")}}, {}};
}};

const Calculator kPlywood{"12", {"wallLength", "wallHeight", "openings", "waste"}, [](const Figures& in) {
    const double wall = feet(in.at("wallLength")) * feet(in.at("wallHeight"));
    const double area = wall - squareFeet(in.at("openings"));
    if (in.at("wallLength") <= 0 || in.at("wallHeight") <= 0)
        return Results{{{"area", kBlank}, {"sheets", kBlank}}, {{"note", "Enter a wall length and height above zero"}}};
    if (area <= 0)
        return Results{{{"area", area * kSquareFoot}, {"sheets", kBlank}}, {{"note", "Enter a wall length and height above zero"}}};
    // Sheets are bought whole, with the waste allowance on top.
    const double sheets = std::ceil(area * (1 + in.at("waste") / 100) / in.at("sheetSize"));
    return Results{{{"area", area * kSquareFoot}, {"sheets", sheets}}, {}};
}};

const Calculator kSquareCorner{"20", {"unit", "measured"}, [](const Figures& in) {
    const double unit = in.at("unit");
    if (unit <= 0 || in.at("measured") <= 0)
        return Results{{{"sideA", kBlank}, {"sideB", kBlank}, {"diagonal", kBlank}, {"offBy", kBlank}},
                       {{"verdict", "Enter a unit and a measured diagonal above zero."}}};
    return Results{{{"sideA", 3 * unit}, {"sideB", 4 * unit}, {"diagonal", 5 * unit},
                    {"offBy", in.at("measured") - 5 * unit}},
                   {}};
}};

const Calculator kStairs{"21", {"totalRise", "maxRiser", "tread"}, [](const Figures& in) {
    const double rise = inches(in.at("totalRise")), limit = inches(in.at("maxRiser")), tread = inches(in.at("tread"));
    if (rise <= 0 || limit <= 0 || tread <= 0)
        return Results{{{"risers", kBlank}, {"riserHeight", kBlank}, {"totalRun", kBlank}, {"angle", kBlank},
                        {"stringer", kBlank}},
                       {{"note", "Enter a total rise, a highest riser and a tread depth above zero."},
                        {"stride", ""}, {"code", ""}}};
    // The fewest equal risers that keep each one within the limit.
    const double risers = std::ceil(rise / limit);
    const double riser = rise / risers;
    const double run = (risers - 1) * tread;
    const double stride = 2 * riser + tread;
    return Results{{{"risers", risers}, {"riserHeight", riser * kInch}, {"totalRun", run * kInch},
                    {"angle", degrees(std::atan(riser / tread))}, {"stringer", std::hypot(rise, run) * kInch}},
                   {{"stride", stride < 24     ? "Short stride: the stair will feel steep."
                               : stride < 25.5 ? "Comfortable: two risers and a tread make about 25 in."
                                               : "Long stride: the stair will feel shallow."},
                    {"code", riser < limit ? "Risers are within the limit you entered." : "Too high: add a riser."}}};
}};

const Calculator kRoofPitch{"22", {"rise", "span", "overhang", "measuredAngle"}, [](const Figures& in) {
    const double slope = inches(in.at("rise")) / 12;
    // Half the building width plus the overhang, along the slope.
    const double run = in.at("span") / 2 + in.at("overhang");
    Results results{{}, {}};
    if (in.at("span") > 0 && slope >= 0 && in.at("overhang") >= 0) {
        results.figures = {{"angle", degrees(std::atan(slope))}, {"rafter", run * std::sqrt(1 + slope * slope)}};
    } else {
        results.figures = {{"angle", kBlank}, {"rafter", kBlank}};
        results.texts.emplace_back("check", "Enter a building width above zero, and a rise and an overhang of zero or more.");
    }
    results.figures.emplace("pitch", std::tan(in.at("measuredAngle") * std::numbers::pi / 180) * 12 * kInch);
    return results;
}};

const Calculator kMeasuringALot{"23", {"fencePrice"}, [](const Figures& in) {
    // Nothing measured on the map yet: no area and no fence line.
    return Results{{{"acres", 0}, {"fenceCost", 0 * in.at("fencePrice")}}, {}};
}};

// The premix bags of the sample's table: yield in cubic feet, weight in pounds.
struct Bag {
    double yield, weight;
};
const std::map<int, Bag> kBags{{1, {0.3, 40}}, {2, {0.45, 60}}, {3, {0.6, 80}}};

const Calculator kSlab{"50", {"slabLength", "slabWidth", "thickness", "waste"}, [](const Figures& in) {
    if (in.at("slabLength") <= 0 || in.at("slabWidth") <= 0 || in.at("thickness") <= 0)
        return Results{{{"volume", kBlank}, {"bags", kBlank}, {"weight", kBlank}},
                       {{"advice", "Enter a length, a width and a thickness above zero."}}};
    const double cubicFeet = in.at("slabLength") * in.at("slabWidth") * in.at("thickness") / (kFoot * kFoot * kFoot)
        * (1 + in.at("waste") / 100);
    const Bag bag = kBags.at(int(in.at("bagSize")));
    const double bags = std::ceil(cubicFeet / bag.yield);
    return Results{{{"volume", cubicFeet * kCubicYard / 27}, {"bags", bags}, {"weight", bags * bag.weight * kPound}}, {}};
}};

const Calculator kCuring{"51", {"airTemp", "wait"}, [](const Figures& in) {
    const double fahrenheit = in.at("airTemp") * 1.8 + 32;
    const char* advice = fahrenheit < 40   ? "Do not pour: protect from frost or use cold-weather methods."
                         : fahrenheit < 50 ? "Slow: keep the forms on a week and cover the slab."
                         : fahrenheit < 70 ? "Normal: keep moist for 7 days; strip forms after 2 or 3."
                         : fahrenheit < 90 ? "Fast: start curing as soon as the surface allows."
                                           : "Hot: pour early in the day and fog the slab against cracks.";
    return Results{{{"walkable", in.at("pouredAt") + in.at("wait")}}, {{"advice", advice}}};
}, {"pouredAt"}};

// Dollars and cents with thousands grouped, as money rows show them.
std::string grouped(double dollars)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.2f", dollars);
    std::string text = digits;
    for (auto point = text.find('.'); point > 3 && std::isdigit(text[point - 4]); point -= 3)
        text.insert(point - 3, ",");
    return text;
}

// The level monthly payment that repays the amount in whole months with
// interest on the balance; without interest, equal parts.
double monthlyPayment(double amount, double annualPercent, double months)
{
    const double rate = annualPercent / 1200;
    if (rate == 0)
        return amount / months;
    return amount * rate / (1 - std::pow(1 + rate, -months));
}

const Calculator kLoan{"60", {"amount", "rate", "years"}, [](const Figures& in) {
    // The term is repaid in whole months: 0.0833 years is one.
    const double amount = in.at("amount"), months = std::round(12 * in.at("years"));
    if (months <= 0)
        return Results{{{"payment", kBlank}, {"totalInterest", kBlank}},
                       {{"schedule", "Enter a term of a month or more to see the payment."}}};
    const double payment = monthlyPayment(amount, in.at("rate"), months);
    Results results{{{"payment", payment}, {"totalInterest", payment * months - amount}}, {}};
    if (months > 480)
        results.texts.emplace_back("schedule", "The table shows the first 480 months only.");
    // A loan of one month has one row: the amount, its interest, the amount
    // repaid and nothing left.
    if (months == 1) {
        char row[96];
        const double interest = amount * in.at("rate") / 1200;
        std::snprintf(row, sizeof row, "Left 1 $%s $%.2f $%s $0.00 Interest over the life of the loan: $%.2f",
                      grouped(amount).c_str(), interest, grouped(amount).c_str(), interest);
        results.texts.emplace_back("schedule", row);
    }
    return results;
}};

const Calculator kJobEstimate{"61", {"laborRate", "crew", "hours", "materials", "markup", "taxRate"}, [](const Figures& in) {
    for (const char* id : {"laborRate", "crew", "hours", "materials", "markup", "taxRate"}) {
        if (in.at(id) < 0)
            return Results{{{"labor", kBlank}, {"tax", kBlank}, {"total", kBlank}},
                           {{"note", "Enter a rate, a crew, hours, materials, a markup and a tax of zero or more."}}};
    }
    const double labor = in.at("laborRate") * in.at("crew") * in.at("hours");
    const double tax = in.at("materials") * in.at("taxRate") / 100;
    // The markup is on labor and materials; the tax is passed on as it is.
    return Results{{{"labor", labor}, {"tax", tax}, {"total", (labor + in.at("materials")) * (1 + in.at("markup") / 100) + tax}},
                   {}};
}};

const Calculator kTimeSheet{"62", {"breaks", "laborRate"}, [](const Figures& in) {
    const double worked = in.at("finish") - in.at("start") - in.at("breaks");
    return Results{{{"worked", worked}, {"pay", worked * in.at("laborRate")}}, {}};
}};

// The sample's screw table: pilot holes in softwood and hardwood, clearance.
struct Screw {
    const char *pilotSoft, *pilotHard, *clearance;
};
const std::map<int, Screw> kScrews{{8, {"7/64”", "1/8”", "11/64”"}}, {10, {"1/8”", "9/64”", "3/16”"}}};

const Calculator kPilotHoles{"70", {}, [](const Figures& in) {
    const Screw screw = kScrews.at(int(in.at("gauge")));
    // Odd choices are softwoods.
    const bool soft = int(in.at("wood")) % 2 == 1;
    return Results{{},
                   {{"drills", std::string("Pilot hole: ") + (soft ? screw.pilotSoft : screw.pilotHard)},
                    {"drills", std::string("Clearance hole: ") + screw.clearance}}};
}};

// Days as the date rows show them ("Mon Dec 14, 2026"), counted from today
// in the tests' time zone (UTC), one calendar day at a time.
struct Day {
    std::time_t midnight;
    int weekday() const { return int((midnight / 86400 + 4) % 7); } // 0 Sunday: 1 January 1970 was a Thursday
    bool isWorkday() const { return weekday() >= 1 && weekday() <= 5; }
    Day next() const { return {midnight + 86400}; }
    std::string text() const
    {
        std::tm tm{};
        gmtime_r(&midnight, &tm);
        char day[8], rest[32];
        std::strftime(rest, sizeof rest, "%a %b ", &tm);
        std::snprintf(day, sizeof day, "%d", tm.tm_mday);
        return std::string(rest) + day + ", " + std::to_string(tm.tm_year + 1900);
    }
    static Day today() { return {std::time(nullptr) / 86400 * 86400}; }
    static Day inThisMonth(int dayOfMonth)
    {
        const Day now = today();
        std::tm tm{};
        gmtime_r(&now.midnight, &tm);
        return {now.midnight + (dayOfMonth - tm.tm_mday) * 86400};
    }
};

// Working days Monday to Friday: the job's last day is the one on which the
// count of working days from the start (the start included) is reached.
const Calculator kSchedule{"63", {"duration"}, [](const Figures& in) {
    Day day = Day::today();
    int counted = day.isWorkday();
    while (counted < int(in.at("duration"))) {
        day = day.next();
        counted += day.isWorkday();
    }
    return Results{{}, {{"finish", day.text()}}};
}};

// Business days to the deadline leave the start day out and count the
// deadline; working days count both.
const Calculator kScheduleToTheDeadline{"63", {"duration"}, [](const Figures& in) {
    Results results = kSchedule.results(in);
    const Day start = Day::today(), deadline = Day::inThisMonth(int(in.at("deadlineDay")));
    const int sign = deadline.midnight >= start.midnight ? 1 : -1;
    const Day first = sign > 0 ? start : deadline, last = sign > 0 ? deadline : start;
    int business = 0, working = first.isWorkday();
    for (Day day = first; day.midnight < last.midnight;) {
        day = day.next();
        business += day.isWorkday();
        working += day.isWorkday();
    }
    results.figures = {{"businessDaysLeft", sign * business}, {"daysLeft", sign * working}};
    return results;
}};

const Calculator kPaint{"72", {"wallArea", "coats", "pricePerGallon"}, [](const Figures& in) {
    if (in.at("wallArea") <= 0 || in.at("coats") <= 0)
        return Results{{{"gallons", kBlank}, {"cost", kBlank}}, {{"note", "Enter an area and a number of coats above zero."}}};
    // Coverage is in square feet per US gallon; paint is bought by the can.
    const double gallons = squareFeet(in.at("wallArea")) * in.at("coats") / in.at("paint");
    return Results{{{"gallons", gallons * kUsGallon}, {"cost", std::ceil(gallons) * in.at("pricePerGallon")}}, {}};
}};

// Lot Coverage: the share of the lot that buildings and paving may cover.
const Calculator kLotCoverage{"74", {"lotArea", "allowed", "footprint", "paved"}, [](const Figures& in) {
    if (in.at("lotArea") <= 0)
        return Results{{{"allowedArea", kBlank}, {"roomLeft", kBlank}},
                       {{"verdict", "Measure the lot to see how much room is left."}}};
    const double allowedArea = in.at("lotArea") * in.at("allowed") / 100;
    return Results{{{"allowedArea", allowedArea}, {"roomLeft", allowedArea - in.at("footprint") - in.at("paved")}}, {}};
}};

// ---- Journeys ----------------------------------------------------------------

// A look at the screen: "check" compares the inputs with what was typed;
// "check-shown" takes the inputs as shown (a switched unit system rounds
// them) after checking they are within 0.05 % of what was typed.
const std::string kCheck = "check", kCheckShown = "check-shown";

const std::vector<std::string> kMetricAndBack = {
    "tap:@navButton", "tap:@settingsToolButton", "tap:@key:Metric", "key:Esc", kCheckShown,
    "tap:@navButton", "tap:@settingsToolButton", "tap:@key:US customary", "key:Esc", kCheck};
const std::vector<std::string> kEurosAndBack = {
    "tap:@navButton", "tap:@settingsToolButton", "tap:@moneyButton", "tap:@currency:2", "key:Esc", kCheckShown,
    "tap:@navButton", "tap:@settingsToolButton", "tap:@moneyButton", "tap:@currency:1", "key:Esc", kCheck};
const std::vector<std::string> kTapeAndBack = {
    "key:Ctrl+T", "tap:@navButton", "tap:@tapeToolButton", "tap:@record:0", kCheck};

struct Journey {
    const char* name;
    const Calculator* calculator;
    Figures inputs; // as typed or left, in base units
    std::vector<std::vector<std::string>> steps;
    const char* disabled = nullptr; // the fault that keeps the journey from passing
};

// Test lists name a journey by its name.
void PrintTo(const Journey& journey, std::ostream* os)
{
    *os << journey.name;
}

std::vector<std::string> joined(const std::vector<std::vector<std::string>>& parts)
{
    std::vector<std::string> steps;
    for (const auto& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

// A look at the screen after a unit picked in the list the active field
// shows beside its keypad.
std::vector<std::string> unitOf(const char* field, const char* label)
{
    return {std::string("tap:@field:") + field, std::string("tap:=") + label, "key:Return", kCheckShown};
}

const Journey kJourneys[] = {
    {"BoardFeet", &kBoardFeet,
     {{"thickness", 2 * kInch}, {"width", 5.5 * kInch}, {"length", 8 * kFoot}, {"pieces", 12}, {"price", 6.25}},
     {{"tap:@field:pieces", "tap:@key:1", "tap:@key:2", "key:Return", "tap:@field:width", "tap:@key:5",
       "tap:@key:Fraction", "tap:@key:1/2", "key:Return", "tap:@field:price", "type:6.25", "key:Return", kCheck},
      kMetricAndBack, kEurosAndBack, unitOf("thickness", "m"), kTapeAndBack}},
    // Typed on the keyboard, 5.5 inches loses its point.
    {"BoardFeetTypedDecimalInches", &kBoardFeet,
     {{"thickness", 2 * kInch}, {"width", 5.5 * kInch}, {"length", 8 * kFoot}, {"pieces", 10}, {"price", 4.5}},
     {{"tap:@field:width", "type:5.5", "key:Return", kCheck}}},
    {"BoardFeetOfNegativeWidth", &kBoardFeet,
     {{"thickness", 2 * kInch}, {"width", -6 * kInch}, {"length", 8 * kFoot}, {"pieces", 10}, {"price", 4.5}},
     {{"tap:@field:width", "tap:@key:6", "tap:@key:±", "key:Return", kCheck}, kTapeAndBack}},
    {"Plywood", &kPlywood,
     {{"wallLength", 20 * kFoot}, {"wallHeight", 8 * kFoot}, {"openings", 18 * kSquareFoot}, {"waste", 10},
      {"sheetSize", 40}},
     {{"tap:@field:wallLength", "tap:@key:2", "tap:@key:0", "key:Return", "tap:@field:openings", "type:18",
       "key:Return", "tap:@field:sheetSize", "tap:=4 × 10 ft", kCheck},
      kMetricAndBack, unitOf("openings", "m²"), kTapeAndBack}},
    {"PlywoodOpeningsLargerThanTheWall", &kPlywood,
     {{"wallLength", 24 * kFoot}, {"wallHeight", 8 * kFoot}, {"openings", 200 * kSquareFoot}, {"waste", 10},
      {"sheetSize", 32}},
     {{"tap:@field:openings", "type:200", "key:Return", kCheck}, kTapeAndBack}},
    {"PlywoodNegativeWall", &kPlywood,
     {{"wallLength", -24 * kFoot}, {"wallHeight", 8 * kFoot}, {"openings", 21 * kSquareFoot}, {"waste", 10},
      {"sheetSize", 32}},
     {{"tap:@field:wallLength", "tap:@key:2", "tap:@key:4", "tap:@key:±", "key:Return", kCheck}}},
    {"SquareCorner", &kSquareCorner, {{"unit", 4 * kFoot}, {"measured", 20 * kFoot + kInch}},
     {{"tap:@field:unit", "tap:@key:4", "key:Return", "tap:@field:measured", "tap:@key:2", "tap:@key:0",
       "tap:@key:Inches", "tap:@key:1", "key:Return", kCheck},
      kMetricAndBack, unitOf("unit", "m"), kTapeAndBack}},
    {"Stairs", &kStairs, {{"totalRise", 112 * kInch}, {"maxRiser", 7.75 * kInch}, {"tread", 11 * kInch}},
     {{"tap:@field:totalRise", "type:112", "key:Return", "tap:@field:tread", "tap:@key:1", "tap:@key:1",
       "key:Return", kCheck},
      kMetricAndBack, unitOf("tread", "m"), kTapeAndBack}},
    {"SquareCornerOfNegativeUnit", &kSquareCorner, {{"unit", -3 * kFoot}, {"measured", 15 * kFoot}},
     {{"tap:@field:unit", "tap:@key:3", "tap:@key:±", "key:Return", kCheck}, kMetricAndBack}},
    {"SquareCornerMeasuredZero", &kSquareCorner, {{"unit", 3 * kFoot}, {"measured", 0}},
     {{"tap:@field:measured", "type:0", "key:Return", kCheck}, kTapeAndBack}},
    {"StairsWithoutARiserLimit", &kStairs, {{"totalRise", 105 * kInch}, {"maxRiser", 0}, {"tread", 10 * kInch}},
     {{"tap:@field:maxRiser", "type:0", "key:Return", kCheck}, kMetricAndBack}},
    // Roof Pitch keeps the building width of 24′ 0″ through the unit systems.
    {"RoofPitch", &kRoofPitch,
     {{"rise", 8 * kInch}, {"span", 24 * kFoot}, {"overhang", 12 * kInch}, {"measuredAngle", 30}},
     {{"tap:@field:rise", "type:8", "key:Return", kCheck},
      kMetricAndBack, kMetricAndBack, unitOf("overhang", "m"), kTapeAndBack}},
    {"RoofPitchOfNegativeOverhang", &kRoofPitch,
     {{"rise", 6 * kInch}, {"span", 24 * kFoot}, {"overhang", -12 * kInch}, {"measuredAngle", 30}},
     {{"tap:@field:overhang", "tap:@key:1", "tap:@key:2", "tap:@key:±", "key:Return", kCheck}, kMetricAndBack}},
    {"RoofPitchOfNoWidth", &kRoofPitch,
     {{"rise", 6 * kInch}, {"span", 0}, {"overhang", 12 * kInch}, {"measuredAngle", 30}},
     {{"tap:@field:span", "type:0", "key:Return", kCheck},
      kTapeAndBack}},
    {"RoofPitchFlat", &kRoofPitch,
     {{"rise", 0}, {"span", 24 * kFoot}, {"overhang", 12 * kInch}, {"measuredAngle", 30}},
     {{"tap:@field:rise", "type:0", "key:Return", kCheck}}},
    {"MeasuringALot", &kMeasuringALot, {{"fencePrice", 20}},
     {{"tap:@field:fencePrice", "type:20", "key:Return", kCheck}, kMetricAndBack, kEurosAndBack, kTapeAndBack}},
    {"Slab", &kSlab,
     {{"slabLength", 16 * kFoot}, {"slabWidth", 12 * kFoot}, {"thickness", 6 * kInch}, {"waste", 8}, {"bagSize", 3}},
     {{"tap:@field:slabLength", "tap:@key:1", "tap:@key:6", "key:Return", "tap:@field:thickness", "type:6",
       "key:Return", "tap:@field:bagSize", "tap:=80 lb bag (36 kg)", kCheck},
      kMetricAndBack, unitOf("thickness", "m"), kTapeAndBack}},
    // 86.4 ft³ of 0.3 ft³ bags is 288 bags exactly.
    {"SlabOfSmallBags", &kSlab,
     {{"slabLength", 20 * kFoot}, {"slabWidth", 12 * kFoot}, {"thickness", 4 * kInch}, {"waste", 8}, {"bagSize", 1}},
     {{"tap:@field:bagSize", "tap:=40 lb bag (18 kg)", kCheck}}},
    {"SlabOfNegativeThickness", &kSlab,
     {{"slabLength", 20 * kFoot}, {"slabWidth", 12 * kFoot}, {"thickness", -4 * kInch}, {"waste", 8}, {"bagSize", 2}},
     {{"tap:@field:thickness", "tap:@key:4", "tap:@key:±", "key:Return", kCheck}, kTapeAndBack}},
    {"Curing", &kCuring, {{"airTemp", (45 - 32) / 1.8}, {"wait", 72}},
     {{"tap:@field:airTemp", "type:45", "key:Return", kCheck}, kMetricAndBack, unitOf("airTemp", "°C"), kTapeAndBack}},
    {"Loan", &kLoan, {{"amount", 30000}, {"rate", 4.5}, {"years", 10}},
     {{"tap:@field:amount", "type:30000", "key:Return", "tap:@field:rate", "tap:@key:4", "tap:@key:.", "tap:@key:5",
       "key:Return", "tap:@field:years", "type:10", "key:Return", kCheck},
      kMetricAndBack, kEurosAndBack, unitOf("amount", "EUR"), kTapeAndBack}},
    {"LoanWithoutInterest", &kLoan, {{"amount", 25000}, {"rate", 0}, {"years", 5}},
     {{"tap:@field:rate", "type:0", "key:Return", kCheck}, kTapeAndBack}},
    {"LoanOfNoYears", &kLoan, {{"amount", 25000}, {"rate", 6.5}, {"years", 0}},
     {{"tap:@field:years", "type:0", "key:Return", kCheck}, kTapeAndBack}},
    // A month is 0.0833 years as a person types it.
    {"LoanOfAMonth", &kLoan, {{"amount", 25000}, {"rate", 6.5}, {"years", 0.0833}},
     {{"tap:@field:years", "type:0.0833", "key:Return", kCheck}, kTapeAndBack}},
    {"LoanOfACentury", &kLoan, {{"amount", 25000}, {"rate", 6.5}, {"years", 100}},
     {{"tap:@field:years", "type:100", "key:Return", kCheck}}},
    {"JobEstimate", &kJobEstimate,
     {{"laborRate", 65}, {"crew", 3}, {"hours", 24}, {"materials", 2000}, {"markup", 15}, {"taxRate", 7.5}},
     {{"tap:@field:crew", "tap:@key:3", "key:Return", "tap:@field:hours", "tap:@key:2", "tap:@key:4", "key:Return",
       "tap:@field:materials", "type:2000", "key:Return", kCheck},
      kMetricAndBack, kEurosAndBack, unitOf("materials", "EUR"), kTapeAndBack}},
    {"JobEstimateOfNegativeMaterials", &kJobEstimate,
     {{"laborRate", 65}, {"crew", 2}, {"hours", 16}, {"materials", -1250}, {"markup", 15}, {"taxRate", 7.5}},
     {{"tap:@field:materials", "type:1250", "tap:@key:±", "key:Return", kCheck}, kEurosAndBack}},
    {"JobEstimateWithoutCrew", &kJobEstimate,
     {{"laborRate", 65}, {"crew", 0}, {"hours", 16}, {"materials", 1250}, {"markup", 15}, {"taxRate", 7.5}},
     {{"tap:@field:crew", "type:0", "key:Return", kCheck}}},
    {"TimeSheet", &kTimeSheet, {{"start", 7}, {"finish", 15.5}, {"breaks", 0.5}, {"laborRate", 70}},
     {{"tap:@field:laborRate", "type:70", "key:Return", kCheck}, kMetricAndBack, kEurosAndBack, kTapeAndBack}},
    // Started at 6:45 am instead of 7: cleared, then typed.
    {"TimeSheetRetypedStart", &kTimeSheet, {{"start", 6.75}, {"finish", 15.5}, {"breaks", 0.5}, {"laborRate", 65}},
     {{"tap:@field:start", "key:Delete", "type:6:45a", "key:Return", kCheck}}},
    {"Schedule", &kSchedule, {{"duration", 10}},
     {{"tap:@field:duration", "type:10", "key:Return", kCheck}, kMetricAndBack, kTapeAndBack}},
    // A deadline on the 28th of this month: Monday to Friday days to it.
    {"ScheduleToTheDeadline", &kScheduleToTheDeadline, {{"duration", 20}, {"deadlineDay", 28}},
     {{"tap:@field:deadline", "tap:=28", "key:Return", kCheck}}},
    {"PilotHoles", &kPilotHoles, {{"gauge", 10}, {"wood", 2}},
     {{"tap:@field:gauge", "tap:=No. 10 (0.19 in)", "tap:@field:wood", "tap:=Hardwood (oak, maple, ash)", kCheck},
      kMetricAndBack, kTapeAndBack}},
    {"Paint", &kPaint, {{"wallArea", 400 * kSquareFoot}, {"coats", 3}, {"paint", 300}, {"pricePerGallon", 42}},
     {{"tap:@field:coats", "tap:@key:3", "key:Return", "tap:@field:paint", "tap:=Exterior acrylic", kCheck},
      kMetricAndBack, kEurosAndBack, unitOf("wallArea", "m²"), kTapeAndBack}},
    {"PaintWithoutCoats", &kPaint, {{"wallArea", 400 * kSquareFoot}, {"coats", 0}, {"paint", 350}, {"pricePerGallon", 42}},
     {{"tap:@field:coats", "type:0", "key:Return", kCheck}, kMetricAndBack}},
    {"LotCoverage", &kLotCoverage,
     {{"lotArea", 0}, {"allowed", 40}, {"footprint", 1800 * kSquareFoot}, {"paved", 600 * kSquareFoot}},
     {{kCheck}, kMetricAndBack, kTapeAndBack}},
};

std::string textOf(const QJsonObject& element)
{
    return element["value"].toString().simplified().toStdString();
}

class SampleJourney : public testing::TestWithParam<Journey> {
protected:
    TempDir documents;
    TempDir io;

    void checkScreen(const QJsonObject& dump, const Journey& journey, bool shownInputs, const std::string& where)
    {
        SCOPED_TRACE(where);
        ASSERT_FALSE(dump.isEmpty());
        EXPECT_EQ(dump["screen"].toObject()["topicId"].toString().toStdString(), journey.calculator->topic);
        for (const QJsonValue& element : dump["elements"].toArray()) {
            EXPECT_FALSE(element["value"].toString().contains("Infinity")) << element["object"].toString().toStdString();
            EXPECT_FALSE(element["name"].toString().contains("Infinity")) << element["object"].toString().toStdString();
        }

        Figures in = journey.inputs;
        for (const char* id : journey.calculator->inputs) {
            const QJsonObject row = elementNamed(dump, QString("field:") + id);
            const auto shown = readShownFigure(textOf(row));
            ASSERT_TRUE(shown) << id << " shows \"" << textOf(row) << "\"";
            const double typed = journey.inputs.at(id);
            if (shownInputs) {
                EXPECT_LE(std::abs(shown->value - typed), std::max(0.0005 * std::abs(typed), shown->tolerance))
                    << id << " shows \"" << textOf(row) << "\"";
                in[id] = shown->value;
            } else {
                EXPECT_TRUE(shows(*shown, typed)) << id << " shows \"" << textOf(row) << "\", typed " << typed;
            }
        }

        for (const char* id : journey.calculator->inputsAsShown) {
            const std::string text = textOf(elementNamed(dump, QString("field:") + id));
            const auto shown = readShownFigure(text);
            ASSERT_TRUE(shown) << id << " shows \"" << text << "\"";
            in[id] = shown->value;
        }
        const Results expected = journey.calculator->results(in);
        for (const auto& [id, figure] : expected.figures) {
            const QJsonObject row = elementNamed(dump, QString::fromStdString("field:" + id));
            ASSERT_FALSE(row.isEmpty()) << id;
            const std::string text = textOf(row);
            if (std::isnan(figure)) {
                // A blank result: at most the unit beside no figure.
                EXPECT_FALSE(readShownFigure(text)) << id << " shows \"" << text << "\"";
                EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << id << " shows \"" << text << "\"";
                continue;
            }
            const auto shown = readShownFigure(text);
            ASSERT_TRUE(shown) << id << " shows \"" << text << "\"";
            EXPECT_TRUE(shows(*shown, figure)) << id << " shows \"" << text << "\", exactly " << figure;
        }
        for (const auto& [id, words] : expected.texts) {
            const std::string text = textOf(elementNamed(dump, QString::fromStdString("field:" + id)));
            if (words.empty())
                EXPECT_EQ(text, "") << id;
            else
                EXPECT_NE(text.find(words), std::string::npos) << id << " shows \"" << text << "\"";
        }
    }
};

TEST_P(SampleJourney, EveryResultRowShowsTheExactFigure)
{
    const Journey& journey = GetParam();
    if (journey.disabled)
        GTEST_SKIP() << journey.disabled;
    // A phone's width, tall enough for every field: the header stays in
    // sight for the settings.
    std::vector<std::string> args{"--size", "375x1600", "--open", std::string("cc:") + journey.calculator->topic};
    std::vector<std::pair<std::string, bool>> checks;
    for (const std::string& step : joined(journey.steps)) {
        args.push_back("--step");
        if (step == kCheck || step == kCheckShown) {
            checks.emplace_back(io.file("check" + std::to_string(checks.size()) + ".json"), step == kCheckShown);
            args.push_back("dump:" + checks.back().first);
        } else {
            args.push_back(step);
        }
    }
    const CliResult result = runFieldbook(documents.path(), args);
    ASSERT_EQ(result.status, 0) << result.err;
    for (std::size_t i = 0; i < checks.size(); ++i)
        checkScreen(readDump(checks[i].first), journey, checks[i].second, "look " + std::to_string(i + 1));
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleJourney, testing::ValuesIn(kJourneys),
                         [](const testing::TestParamInfo<Journey>& info) { return std::string(info.param.name); });

} // namespace
} // namespace fb::test
