// Every kind of keypad of the sample library, opened in the scripted mode at
// a phone and a desktop size: the dump must place the keypad where the
// active row's rectangles put it, its keys where the keypad's own layout
// puts them, and nothing of it off the keypad or out of sight.
#include "tests/support/RunFieldbook.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QRectF>

#include <algorithm>
#include <functional>
#include <optional>

namespace fb::test {
namespace {

QRectF rectOf(const QJsonObject& element)
{
    const QJsonArray r = element["rect"].toArray();
    return QRectF(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble());
}

bool inside(const QRectF& inner, const QRectF& outer)
{
    return outer.adjusted(-1, -1, 1, 1).contains(inner);
}

// One dump, read by object names; rows repeat the names of their parts, so
// a part is looked for inside a given frame.
struct Dump {
    QJsonObject json;

    std::optional<QRectF> frame(const QString& object, const std::optional<QRectF>& within = std::nullopt) const
    {
        for (const QJsonValue& element : json["elements"].toArray()) {
            const QRectF rect = rectOf(element.toObject());
            if (element["object"].toString() == object && (!within || inside(rect, *within)))
                return rect;
        }
        return std::nullopt;
    }

    // Whether an element showing that text lies inside the frame.
    bool shows(const QString& name, const QRectF& within) const
    {
        for (const QJsonValue& element : json["elements"].toArray())
            if (element["name"].toString() == name && inside(rectOf(element.toObject()), within))
                return true;
        return false;
    }

    // The keys whose middle falls on the keypad but which reach beyond it.
    QStringList keysSpillingOut(const QRectF& keypad) const
    {
        QStringList spilling;
        for (const QJsonValue& element : json["elements"].toArray()) {
            const QRectF rect = rectOf(element.toObject());
            const QString object = element["object"].toString();
            if (object.startsWith("key:") && keypad.contains(rect.center()) && !inside(rect, keypad))
                spilling << object;
        }
        return spilling;
    }
};

// Rounded frames: a length made of n measured lengths may be off by n/2.
void expectNear(double actual, double expected, double terms, const char* what)
{
    EXPECT_NEAR(actual, expected, 1.5 + terms / 2) << what;
}

void expectFrame(const std::optional<QRectF>& actual, const QRectF& expected, const char* what)
{
    ASSERT_TRUE(actual) << what << " is missing";
    expectNear(actual->x(), expected.x(), 1, what);
    expectNear(actual->y(), expected.y(), 1, what);
    expectNear(actual->width(), expected.width(), 1, what);
    expectNear(actual->height(), expected.height(), 1, what);
}

std::string sizeArgument(QSize size)
{
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

enum class Rect { Keypad, ShortKeypad, ValueKeypad };

struct Case {
    const char* topic;
    const char* field;
    Rect rect;
    bool unitsPicker;
    // What the keypad lays out inside its frame.
    std::function<void(const Dump&, const QRectF& keypad)> keys;
    // A step taken on the open keypad before the dump.
    const char* step = nullptr;
};

void numericKeys(const Dump& dump, const QRectF& k)
{
    const double w = k.width() / 3, h = k.height() / 4;
    expectFrame(dump.frame("key:7"), {k.x(), k.y(), w, h}, "7");
    expectFrame(dump.frame("key:3"), {k.x() + 2 * w, k.y() + 2 * h, w, h}, "3");
    expectFrame(dump.frame("key:±"), {k.x() + 2 * w, k.y() + 3 * h, w / 2, h}, "±");
    expectFrame(dump.frame("key:␡"), {k.x() + 2.5 * w, k.y() + 3 * h, w / 2, h}, "␡");
}

// A segmented control in the first of five rows over digit keys a third
// of the keypad wide in the other four: the feet, time and duration keypads.
void segmentsOverDigits(const Dump& dump, const QRectF& k, const QString& first, const QString& last)
{
    const double cw = k.width() / 4, d = k.height() / 5;
    const auto left = dump.frame("key:" + first, k);
    const auto right = dump.frame("key:" + last, k);
    ASSERT_TRUE(left && right) << first.toStdString() << " … " << last.toStdString();
    expectFrame(left->united(*right), {k.x() + 0.15 * cw, k.y() + 0.15 * d, 3.7 * cw, 0.7 * d}, "segments");
    expectFrame(dump.frame("key:7", k), {k.x(), k.y() + d, k.width() / 3, d}, "7");
    expectFrame(dump.frame("key:␡", k), {k.x() + 2 * k.width() / 3, k.y() + 4 * d, k.width() / 3, d}, "␡");
}

const Case kCases[] = {
    {"60", "amount", Rect::Keypad, true, numericKeys},
    {"10", "length", Rect::Keypad, true,
     [](const Dump& dump, const QRectF& k) { segmentsOverDigits(dump, k, "Feet", "Fraction"); }},
    // Once the fractions have slid in, they alone carry the names of the
    // keys both panels have.
    {"10", "length", Rect::Keypad, true,
     [](const Dump& dump, const QRectF& k) {
         const double cw = k.width() / 4, d = k.height() / 5;
         expectFrame(dump.frame("fractionPanel"), {k.x(), k.y() + d, k.width(), k.height()}, "fractions");
         expectFrame(dump.frame("key:1/2"), {k.x() + 1.5 * cw, k.y() + d, cw, d}, "1/2");
         expectFrame(dump.frame("key:15/16"), {k.x() + 3.5 * cw, k.y() + 3 * d, cw / 2, d}, "15/16");
         expectFrame(dump.frame("key:0"), {k.x(), k.y() + 4 * d, 2 * cw, d}, "0 sixteenths");
         expectFrame(dump.frame("key:±"), {k.x() + 2 * cw, k.y() + 4 * d, cw, d}, "±");
         EXPECT_EQ(dump.frame("key:7"), std::nullopt);
     },
     "tap:@key:Fraction"},
    {"10", "boardFeet", Rect::ShortKeypad, false,
     [](const Dump& dump, const QRectF& k) {
         const auto more = dump.frame("key:◀︎.00", k);
         const auto fewer = dump.frame("key:.0 ▶︎", k);
         ASSERT_TRUE(more && fewer);
         const double w = k.width();
         expectNear(more->x(), k.x() + w / 9, 1, "◀︎.00 x");
         expectNear(fewer->x(), k.x() + w / 9 + w / 3 + w / 9, 1, ".0 ▶︎ x");
         expectNear(more->width(), w / 3, 1, "◀︎.00 width");
         expectNear(more->center().y(), k.center().y(), 1, "centred");
         EXPECT_EQ(more->size(), fewer->size());
     }},
    {"62", "workDay", Rect::Keypad, false,
     [](const Dump& dump, const QRectF& k) {
         expectFrame(dump.frame("calendarView"), k, "calendar");
         // Every weekday, and all six weeks of days.
         for (const char* day : {"Mon", "Sat", "Sun"})
             EXPECT_TRUE(dump.shows(day, k)) << day;
         int days = 0;
         for (const QJsonValue& element : dump.json["elements"].toArray()) {
             bool number = false;
             const int day = element["name"].toString().toInt(&number);
             days += number && day >= 1 && day <= 31 && inside(rectOf(element.toObject()), k);
         }
         EXPECT_EQ(days, 42);
     }},
    {"62", "start", Rect::Keypad, false,
     [](const Dump& dump, const QRectF& k) {
         segmentsOverDigits(dump, k, "Hours", "Minutes");
         const double w = k.width() / 3, d = k.height() / 5;
         expectFrame(dump.frame("key:am/pm", k), {k.x() + w, k.y() + 4 * d, w, d}, "am/pm");
     }},
    // A day picked, the time panel slides over the calendar, which then
    // leaves the keys alone.
    {"51", "pouredAt", Rect::Keypad, false,
     [](const Dump& dump, const QRectF& k) {
         expectFrame(dump.frame("numericView"), k, "time panel");
         segmentsOverDigits(dump, k, "Date", "Minutes");
         EXPECT_EQ(dump.frame("calendarView"), std::nullopt);
         EXPECT_FALSE(dump.shows("Mon", k));
     },
     "tap:=15"},
    {"51", "wait", Rect::Keypad, true,
     [](const Dump& dump, const QRectF& k) { segmentsOverDigits(dump, k, "Days", "Minutes"); }},
    {"63", "workDays", Rect::Keypad, false,
     [](const Dump& dump, const QRectF& k) {
         const double f = k.width() / 10, g = k.height() / 6;
         expectFrame(dump.frame("monButton"), {k.x() + 2 * f, k.y() + g, 3 * f, g}, "Mon");
         expectFrame(dump.frame("sunButton"), {k.x() + 7 * f, k.y() + g, 3 * f, g}, "Sun");
         expectFrame(dump.frame("satButton"), {k.x() + 7 * f, k.y() + 5 * g, 3 * f, g}, "Sat");
     }},
    // Without a sensor the number keys stand beside the instrument.
    {"22", "measuredAngle", Rect::Keypad, true,
     [](const Dump& dump, const QRectF& k) {
         const double instrument = std::min(0.5 * k.width(), 1.2 * k.height());
         numericKeys(dump, k.adjusted(instrument, 0, 0, 0));
         const auto dial = dump.frame("angleDial", k);
         ASSERT_TRUE(dial);
         EXPECT_LE(dial->right(), k.x() + instrument + 1) << "the dial beside the keys";
     }},
    {"12", "sheetSize", Rect::ValueKeypad, false,
     [](const Dump& dump, const QRectF& k) {
         expectFrame(dump.frame("listTable"), k, "list");
         EXPECT_TRUE(dump.shows("4 × 8 ft (1220 × 2440 mm)", k));
     }},
};

class KeypadScriptTest : public testing::TestWithParam<QSize> {
protected:
    TempDir documents;
    TempDir io;
};

TEST_P(KeypadScriptTest, EachKeypadSitsInItsRowRectangleWithItsKeysInside)
{
    const QSize size = GetParam();
    // One run per topic: each field in turn is opened, dumped and closed.
    std::vector<std::pair<const Case*, std::string>> dumps;
    for (std::size_t first = 0; first < std::size(kCases);) {
        const std::string topic = kCases[first].topic;
        std::vector<std::string> args{"--size", sizeArgument(size), "--open", "cc:" + topic};
        std::size_t next = first;
        for (; next < std::size(kCases) && kCases[next].topic == topic; ++next) {
            const Case& c = kCases[next];
            const std::string file = io.file(std::to_string(next) + ".json");
            args.insert(args.end(), {"--step", std::string("tap:@field:") + c.field});
            if (c.step)
                args.insert(args.end(), {"--step", c.step});
            args.insert(args.end(), {"--step", "dump:" + file, "--step", "key:Escape"});
            dumps.emplace_back(&c, file);
        }
        const CliResult result = runFieldbook(documents.path(), args);
        ASSERT_EQ(result.status, 0) << result.err;
        first = next;
    }

    for (const auto& [c, file] : dumps) {
        SCOPED_TRACE(c->field);
        const Dump dump{readDump(file)};
        ASSERT_EQ(dump.json["screen"]["activeField"].toString().toStdString(), c->field);
        const auto row = dump.frame(QString("field:") + c->field);
        const auto area = dump.frame("calcArea");
        const auto keypad = dump.frame("keypad", row);
        ASSERT_TRUE(row && area && keypad);
        const auto label = dump.frame("label", row);
        // The value's height is that of the active numeric font's sample.
        const auto value = dump.frame("value", row);
        ASSERT_TRUE(label && value);
        const double naH = value->height(), lH = label->height();
        const double hc = naH + 1.4 * lH;

        // Where the active row puts its keypad.
        expectNear(keypad->x(), label->x(), 1, "keypad x");
        expectNear(keypad->y(), row->y() + hc, 2, "keypad y");
        // The keypads under a boxed value are as wide as its box.
        const auto outline = dump.frame("outline", row);
        ASSERT_EQ(outline.has_value(), c->rect != Rect::ShortKeypad);
        if (outline)
            expectNear(keypad->width(), outline->width(), 1, "keypad width");
        const double height = c->rect == Rect::Keypad        ? std::min(7 * naH, area->height() - hc)
                              : c->rect == Rect::ShortKeypad ? 3 * naH
                                                             : 4 * naH;
        expectNear(keypad->height(), height, 7, "keypad height");
        expectNear(row->height(), hc + keypad->height() + lH / 4, 3, "row height");

        // The units picker stands just right of the keypad, as high.
        const auto picker = dump.frame("unitsKeypad", row);
        EXPECT_EQ(picker.has_value(), c->unitsPicker);
        if (picker) {
            EXPECT_GT(picker->x(), keypad->right());
            EXPECT_LT(picker->x(), keypad->right() + 10);
            expectNear(picker->y(), keypad->y(), 1, "picker y");
            expectNear(picker->height(), keypad->height(), 1, "picker height");
            EXPECT_TRUE(inside(*picker, *row));
        }

        // Nothing of the keypad is cut off or out of sight.
        EXPECT_TRUE(inside(*keypad, *area)) << "keypad off the area";
        EXPECT_EQ(dump.keysSpillingOut(*keypad), QStringList());
        c->keys(dump, *keypad);
    }
}

// The clipboard panel's list opens under its "Paste" tab, as wide, six
// clipboard rows high, inside the window.
TEST_P(KeypadScriptTest, ThePasteListHangsUnderItsTab)
{
    const QSize size = GetParam();
    const std::string file = io.file("paste.json");
    const CliResult result = runFieldbook(
        documents.path(), {"--size", sizeArgument(size), "--open", "cc:60", "--step", "long:@field:amount", "--step",
                           "tap:@key:Copy", "--step", "long:@field:amount", "--step", "tap:@key:Paste", "--step",
                           "dump:" + file});
    ASSERT_EQ(result.status, 0) << result.err;
    const Dump dump{readDump(file)};
    const auto tab = dump.frame("key:Paste");
    const auto list = dump.frame("pasteList");
    ASSERT_TRUE(tab && list);
    EXPECT_EQ(dump.frame("key:Copy"), std::nullopt);
    expectNear(tab->x(), list->x(), 1, "tab x");
    expectNear(tab->width(), list->width(), 1, "tab width");
    EXPECT_LT(tab->top(), list->top());
    EXPECT_GT(tab->bottom(), list->top()) << "the list lies over the tab's lower edge";
    EXPECT_TRUE(inside(*list, QRectF(QPointF(), QSizeF(size))));
    // Rows are 1.5 and the list 6 units-font lines high.
    std::optional<QRectF> copied;
    for (const QJsonValue& element : dump.json["elements"].toArray())
        if (element["name"].toString() == "$25,000 USD" && element["class"].toString() == "ListFieldCell")
            copied = rectOf(element.toObject());
    ASSERT_TRUE(copied) << "the copied amount is listed";
    EXPECT_TRUE(inside(*copied, *list));
    expectNear(list->height(), 4 * copied->height(), 4, "list height");
}

INSTANTIATE_TEST_SUITE_P(PhoneAndDesktop, KeypadScriptTest, testing::Values(QSize(375, 667), QSize(1024, 768)),
                         [](const testing::TestParamInfo<QSize>& info) { return sizeArgument(info.param); });

} // namespace
} // namespace fb::test
