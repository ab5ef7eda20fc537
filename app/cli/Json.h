// A small JSON writer for the driver's --json output. Values are built as a
// tree and printed compactly with keys in insertion order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace fb::cli {

class Json {
public:
    using Object = std::vector<std::pair<std::string, Json>>;
    using Array = std::vector<Json>;

    Json() = default; // null
    Json(std::nullptr_t) {}
    Json(bool b) : v_(b) {}
    Json(int i) : v_(double(i)) {}
    Json(long i) : v_(double(i)) {}
    Json(unsigned long i) : v_(double(i)) {}
    Json(long long i) : v_(double(i)) {}
    Json(double d) : v_(d) {}
    Json(const char* s) : v_(std::string(s)) {}
    Json(std::string s) : v_(std::move(s)) {}
    Json(Array a) : v_(std::make_shared<Array>(std::move(a))) {}
    Json(Object o) : v_(std::make_shared<Object>(std::move(o))) {}
    template <typename T>
    Json(const std::optional<T>& o) { if (o) *this = Json(*o); }

    static Json object() { return Json(Object{}); }
    static Json array() { return Json(Array{}); }

    // Appends to an object (key, value) or an array (value).
    Json& set(std::string key, Json value);
    Json& push(Json value);

    void write(std::ostream& out) const;
    std::string dump() const;

private:
    std::variant<std::monostate, bool, double, std::string, std::shared_ptr<Array>, std::shared_ptr<Object>> v_;
};

std::ostream& operator<<(std::ostream& out, const Json& json);

} // namespace fb::cli
