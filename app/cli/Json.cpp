/*
 * Prints a Json tree compactly: write visits the variant and recurses into arrays and objects,
 * while strings pass through writeString and numbers through writeNumber. Arrays and objects are
 * held by shared_ptr, so copies of a Json share one container, and a push or set on either shows
 * in both. dump and operator<< both go through write.
 */
#include "app/cli/Json.h"

#include "core/value/NumberText.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace fb::cli {
namespace {

// The length of the well-formed UTF-8 sequence starting at s[i], or 0.
std::size_t utf8SequenceLength(const std::string& s, std::size_t i)
{
    // Bytes past the end read as 0, which is no continuation byte, so a sequence cut off by the
    // string's end gives 0.
    const auto byte = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned c = byte(i);
    const auto continuation = [&](std::size_t k) { return (byte(k) & 0xC0u) == 0x80u; };
    // Lead bytes C0 and C1, and those above F4, are left out: they only start overlong forms or
    // code points past U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF)
        return continuation(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const unsigned c1 = byte(i + 1);
        // E0 followed by less than A0 would be an overlong form, and ED followed by more than 9F
        // would encode a UTF-16 surrogate; both are refused.
        if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F))
            return 0;
        return continuation(i + 1) && continuation(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned c1 = byte(i + 1);
        // F0 followed by less than 90 is overlong, and F4 followed by more than 8F goes past
        // U+10FFFF.
        if ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F))
            return 0;
        return continuation(i + 1) && continuation(i + 2) && continuation(i + 3) ? 4 : 0;
    }
    return 0;
}

// Text from content or markup may hold bytes that are not UTF-8; JSON must
// not, so each such byte is written as U+FFFD.
void writeString(std::ostream& out, const std::string& s)
{
    out << '"';
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        switch (c) {
        case '"': out << "\\\""; break;
        case '\\': out << "\\\\"; break;
        case '\n': out << "\\n"; break;
        case '\r': out << "\\r"; break;
        case '\t': out << "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out << buf;
            } else if (c < 0x80) {
                out << char(c);
            } else if (std::size_t n = utf8SequenceLength(s, i)) {
                out.write(s.data() + i, std::streamsize(n));
                i += n - 1;
            } else {
                out << "\\ufffd";
            }
        }
    }
    out << '"';
}

// Whole numbers below 1e15 in size print with no fraction, so 3.0 gives 3; others get 17
// significant digits, so 0.1 gives 0.10000000000000001, which reads back as the same double.
void writeNumber(std::ostream& out, double d)
{
    // JSON has no infinities or NaN; they are written as strings.
    if (std::isnan(d)) { out << "\"nan\""; return; }
    if (std::isinf(d)) { out << (d > 0 ? "\"inf\"" : "\"-inf\""); return; }
    // Qt sets the process locale from the environment; JSON needs "." always.
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        out << formatC("%.0f", d);
    else
        out << formatC("%.17g", d);
}

} // namespace

// Does nothing when this value is not an object; keys are appended, so setting the same key twice
// writes it twice. Returns *this so calls chain.
Json& Json::set(std::string key, Json value)
{
    if (auto o = std::get_if<std::shared_ptr<Object>>(&v_))
        (*o)->emplace_back(std::move(key), std::move(value));
    return *this;
}

// Does nothing when this value is not an array.
Json& Json::push(Json value)
{
    if (auto a = std::get_if<std::shared_ptr<Array>>(&v_))
        (*a)->push_back(std::move(value));
    return *this;
}

void Json::write(std::ostream& out) const
{
    std::visit([&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
            out << "null";
        } else if constexpr (std::is_same_v<T, bool>) {
            out << (v ? "true" : "false");
        } else if constexpr (std::is_same_v<T, double>) {
            writeNumber(out, v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            writeString(out, v);
        } else if constexpr (std::is_same_v<T, std::shared_ptr<Array>>) {
            out << '[';
            for (std::size_t i = 0; i < v->size(); ++i) {
                if (i) out << ',';
                (*v)[i].write(out);
            }
            out << ']';
        } else {
            // The remaining alternative is an object; its pairs print in the order set added them.
            out << '{';
            for (std::size_t i = 0; i < v->size(); ++i) {
                if (i) out << ',';
                writeString(out, (*v)[i].first);
                out << ':';
                (*v)[i].second.write(out);
            }
            out << '}';
        }
    }, v_);
}

std::string Json::dump() const
{
    std::ostringstream out;
    write(out);
    return out.str();
}

std::ostream& operator<<(std::ostream& out, const Json& json)
{
    json.write(out);
    return out;
}

} // namespace fb::cli
