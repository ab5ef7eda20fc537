/*
 * Implements the tree's three types: PlistValue's typed access, structural equality and deep copy,
 * PlistDict's lookups and on-demand filling, and PlistArray's index-checked access. Every
 * PlistDict member reaches its map through entries(), which fills a deferred dictionary first, so
 * its maker runs at most once and only when the dictionary is used.
 */
#include "core/base/PropertyTree.h"

#include <mutex>

namespace fb {

PlistValue::PlistValue(DictRef d) : v_(std::move(d)) {}
PlistValue::PlistValue(ArrayRef a) : v_(std::move(a)) {}

DictRef PlistValue::dict() const
{
    if (auto p = std::get_if<DictRef>(&v_))
        return *p;
    return nullptr;
}

ArrayRef PlistValue::array() const
{
    if (auto p = std::get_if<ArrayRef>(&v_))
        return *p;
    return nullptr;
}

std::optional<std::string> PlistValue::asString() const
{
    if (auto s = string())
        return *s;
    return std::nullopt;
}

// Kinds are compared first. Two containers are equal when they are the same object, or both are
// non-null with equal content, which recurses through each element.
bool PlistValue::operator==(const PlistValue& other) const
{
    if (kind() != other.kind())
        return false;
    if (auto d = dict()) {
        auto o = other.dict();
        return d == o || (d && o && *d == *o);
    }
    if (auto a = array()) {
        auto o = other.array();
        return a == o || (a && o && *a == *o);
    }
    // Leaves compare by value; a null container reference ends up here and compares as a pointer,
    // so two nulls are equal.
    return v_ == other.v_;
}

// Iterating a deferred dictionary fills it, so the copy holds the filled entries and no maker.
// Leaves and null container references come back as they are.
PlistValue PlistValue::deepCopy() const
{
    if (auto d = dict()) {
        auto copy = PlistDict::make();
        for (const auto& [key, value] : *d)
            copy->set(key, value.deepCopy());
        return copy;
    }
    if (auto a = array()) {
        auto copy = PlistArray::make();
        for (const auto& value : *a)
            copy->append(value.deepCopy());
        return copy;
    }
    return *this;
}

PlistDict& PlistDict::operator=(const PlistDict& other)
{
    if (this != &other)
        entries() = other.entries();
    return *this;
}

DictRef PlistDict::makeDeferred(Maker maker)
{
    auto dict = make();
    dict->maker_ = std::move(maker);
    dict->filled_.store(false, std::memory_order_release);
    return dict;
}

// entries() tests filled_ without the lock; the test is repeated under it so that a thread that
// waited does not run the maker again. The maker is taken out before it runs: if it throws, a
// later use finds none and fills the dictionary empty.
void PlistDict::fill() const
{
    // One lock for all dictionaries: each is filled once, and a filling
    // may meet another deferred dictionary inside the one it fills.
    static std::recursive_mutex filling;
    std::lock_guard lock(filling);
    if (filled_.load(std::memory_order_relaxed))
        return;
    const Maker maker = std::exchange(maker_, nullptr);
    // A missing maker or a null result leaves the dictionary empty. Reading made's entries fills
    // made first when it is deferred too, which needs the lock to be recursive.
    if (const DictRef made = maker ? maker() : nullptr)
        items_ = std::move(made->entries());
    // This release store pairs with the acquire load in entries(), so a thread that sees true also
    // sees items_.
    filled_.store(true, std::memory_order_release);
}

const PlistValue* PlistDict::find(const std::string& key) const
{
    const Entries& items = entries();
    auto it = items.find(key);
    return it == items.end() ? nullptr : &it->second;
}

PlistValue PlistDict::get(const std::string& key) const
{
    auto p = find(key);
    return p ? *p : PlistValue();
}

std::optional<std::string> PlistDict::getString(const std::string& key) const
{
    auto p = find(key);
    return p ? p->asString() : std::nullopt;
}

std::string PlistDict::stringOr(const std::string& key, const std::string& fallback) const
{
    return getString(key).value_or(fallback);
}

DictRef PlistDict::getDict(const std::string& key) const
{
    auto p = find(key);
    return p ? p->dict() : nullptr;
}

ArrayRef PlistDict::getArray(const std::string& key) const
{
    auto p = find(key);
    return p ? p->array() : nullptr;
}

std::vector<std::string> PlistDict::keys() const
{
    const Entries& items = entries();
    std::vector<std::string> out;
    out.reserve(items.size());
    for (const auto& item : items)
        out.push_back(item.first);
    return out;
}

std::optional<std::string> PlistArray::stringAt(std::size_t i) const
{
    return i < items_.size() ? items_[i].asString() : std::nullopt;
}

DictRef PlistArray::dictAt(std::size_t i) const
{
    return i < items_.size() ? items_[i].dict() : nullptr;
}

// An index past the end appends: with three items, inserting at 10 puts the value at 3.
void PlistArray::insert(std::size_t i, PlistValue value)
{
    if (i > items_.size())
        i = items_.size();
    items_.insert(items_.begin() + std::ptrdiff_t(i), std::move(value));
}

void PlistArray::removeAt(std::size_t i)
{
    if (i < items_.size())
        items_.erase(items_.begin() + std::ptrdiff_t(i));
}

std::vector<std::string> PlistArray::strings() const
{
    std::vector<std::string> out;
    for (const auto& value : items_)
        if (auto s = value.string())
            out.push_back(*s);
    return out;
}

} // namespace fb
