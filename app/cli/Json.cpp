#include "app/cli/Json.h"

#include "core/value/NumberText.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace fb::cli {
namespace {

void writeString(std::ostream& out, const std::string& s)
{
    out << '"';
    for (unsigned char c : s) {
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
            } else {
                out << char(c);
            }
        }
    }
    out << '"';
}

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

Json& Json::set(std::string key, Json value)
{
    if (auto o = std::get_if<std::shared_ptr<Object>>(&v_))
        (*o)->emplace_back(std::move(key), std::move(value));
    return *this;
}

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
