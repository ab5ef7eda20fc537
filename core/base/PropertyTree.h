// The in-memory form of a property list: string-keyed dictionaries and
// ordered lists with strings, integers, reals, booleans, dates and data as
// leaves.
//
// Dictionaries and lists have reference semantics: a PlistValue holding one
// shares it, so an object that keeps a DictRef into the content or state tree
// sees changes made through any other holder, and the next save of the tree
// writes them. Leaves are plain values.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace fb {

class PlistValue;
class PlistDict;
class PlistArray;

using DictRef = std::shared_ptr<PlistDict>;
using ArrayRef = std::shared_ptr<PlistArray>;

// A date leaf: seconds since 1 January 2001 00:00:00 UTC.
struct PlistDate {
    double seconds = 0;
    bool operator==(const PlistDate&) const = default;
};

using PlistData = std::vector<std::uint8_t>;

class PlistValue {
public:
    enum class Kind { None, String, Integer, Real, Boolean, Date, Data, Dict, Array };

    PlistValue() = default;
    PlistValue(std::string s) : v_(std::move(s)) {}
    PlistValue(const char* s) : v_(std::string(s)) {}
    PlistValue(std::int64_t i) : v_(i) {}
    PlistValue(int i) : v_(std::int64_t(i)) {}
    PlistValue(double d) : v_(d) {}
    PlistValue(bool b) : v_(b) {}
    PlistValue(PlistDate d) : v_(d) {}
    PlistValue(PlistData d) : v_(std::move(d)) {}
    PlistValue(DictRef d);
    PlistValue(ArrayRef a);

    Kind kind() const { return Kind(v_.index()); }
    bool isNone() const { return kind() == Kind::None; }

    const std::string* string() const { return std::get_if<std::string>(&v_); }
    const std::int64_t* integer() const { return std::get_if<std::int64_t>(&v_); }
    const double* real() const { return std::get_if<double>(&v_); }
    const bool* boolean() const { return std::get_if<bool>(&v_); }
    const PlistDate* date() const { return std::get_if<PlistDate>(&v_); }
    const PlistData* data() const { return std::get_if<PlistData>(&v_); }
    DictRef dict() const;
    ArrayRef array() const;

    // The string leaf, or nothing for any other kind.
    std::optional<std::string> asString() const;

    // Structural equality; containers compare by content, not identity.
    bool operator==(const PlistValue& other) const;

    // A copy whose containers are new (the leaves are copied too).
    PlistValue deepCopy() const;

private:
    std::variant<std::monostate, std::string, std::int64_t, double, bool, PlistDate, PlistData, DictRef, ArrayRef> v_;
};

// A dictionary keyed by strings. Keys are kept sorted so that writing a tree
// twice gives the same bytes.
//
// A deferred dictionary is made empty and filled on first use, with the
// entries of the dictionary its maker returns: a large file's records can
// so be converted only when they are needed. Filling is safe from any
// thread; otherwise a dictionary is as safe as a std::map.
class PlistDict {
public:
    using Maker = std::function<DictRef()>;

    PlistDict() = default;
    PlistDict(const PlistDict& other) : items_(other.entries()) {}
    PlistDict& operator=(const PlistDict& other);

    static DictRef make() { return std::make_shared<PlistDict>(); }
    static DictRef makeDeferred(Maker maker);

    bool contains(const std::string& key) const { return entries().count(key) != 0; }
    // The value under key, or nullptr.
    const PlistValue* find(const std::string& key) const;
    PlistValue get(const std::string& key) const;
    std::optional<std::string> getString(const std::string& key) const;
    // The string under key, or fallback when the key is absent or not a string.
    std::string stringOr(const std::string& key, const std::string& fallback) const;
    DictRef getDict(const std::string& key) const;
    ArrayRef getArray(const std::string& key) const;

    // Files list a dictionary's keys in order, so a key usually goes last:
    // the hint makes that insertion constant time, and costs one comparison
    // when the key goes elsewhere.
    void set(std::string key, PlistValue value)
    {
        Entries& items = entries();
        items.insert_or_assign(items.end(), std::move(key), std::move(value));
    }
    void remove(const std::string& key) { entries().erase(key); }
    void clear() { entries().clear(); }

    std::size_t size() const { return entries().size(); }
    bool empty() const { return entries().empty(); }
    std::vector<std::string> keys() const;

    auto begin() const { return entries().begin(); }
    auto end() const { return entries().end(); }

    bool operator==(const PlistDict& other) const { return entries() == other.entries(); }

private:
    using Entries = std::map<std::string, PlistValue>;

    const Entries& entries() const
    {
        if (!filled_.load(std::memory_order_acquire))
            fill();
        return items_;
    }
    Entries& entries() { return const_cast<Entries&>(std::as_const(*this).entries()); }
    void fill() const;

    mutable Entries items_;
    mutable Maker maker_;
    mutable std::atomic<bool> filled_{true};
};

class PlistArray {
public:
    static ArrayRef make() { return std::make_shared<PlistArray>(); }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const PlistValue& at(std::size_t i) const { return items_.at(i); }
    PlistValue& at(std::size_t i) { return items_.at(i); }
    std::optional<std::string> stringAt(std::size_t i) const;
    DictRef dictAt(std::size_t i) const;

    void reserve(std::size_t n) { items_.reserve(n); }
    void append(PlistValue value) { items_.push_back(std::move(value)); }
    void insert(std::size_t i, PlistValue value);
    void removeAt(std::size_t i);
    void clear() { items_.clear(); }

    // The string leaves in order; other kinds are skipped.
    std::vector<std::string> strings() const;

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const PlistArray& other) const { return items_ == other.items_; }

private:
    std::vector<PlistValue> items_;
};

} // namespace fb
