/*
 * Tests Json::dump. Strings are escaped as JSON and bad UTF-8 is replaced, numbers are written so
 * they read back exactly, and infinity and NaN become strings. The object and array builders chain
 * and keep keys in the order they were set.
 */
#include "app/cli/Json.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fb::cli {
namespace {

TEST(Json, WritesValidJsonFromAnyText)
{
    struct Case { std::string text; const char* json; };
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"quote \" and \\ back", R"("quote \" and \\ back")"},
        {"line\nbreak\ttab\x01", R"("line\nbreak\ttab\u0001")"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\x90", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\x90\""},
        {"bad \xFF byte", R"("bad \ufffd byte")"},
        {"cut \xE2\x82", R"("cut \ufffd\ufffd")"},
        {"overlong \xC0\xAF", R"("overlong \ufffd\ufffd")"},
        {"surrogate \xED\xA0\x80", R"("surrogate \ufffd\ufffd\ufffd")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Json(c.text).dump(), c.json);
}

TEST(Json, NumbersAndStructure)
{
    Json doc = Json::object()
                   .set("i", 42)
                   .set("r", 0.1)
                   .set("inf", HUGE_VAL)
                   .set("nan", std::nan(""))
                   .set("none", std::optional<std::string>())
                   .set("list", Json::array().push(true).push(nullptr));
    // 0.1 is written with 17 significant digits so it reads back as the same double, and an empty
    // optional becomes null.
    EXPECT_EQ(doc.dump(), R"({"i":42,"r":0.10000000000000001,"inf":"inf","nan":"nan","none":null,"list":[true,null]})");
}

} // namespace
} // namespace fb::cli
