/*
 * Keeps one process-wide table from each name to its symbol, with one mutex around every lookup
 * and insertion. The constructor interns "pi" first, so it gets variable id 0, which kPi names.
 */
#include "core/expr/SymbolTable.h"

#include "core/expr/CharClass.h"
#include "core/expr/Functions.h"

namespace fb::expr {

SymbolTable& SymbolTable::shared()
{
    static SymbolTable table;
    return table;
}

SymbolTable::SymbolTable()
{
    intern("pi");
    std::uint32_t index = 0;
    // Each function is stored under its position in functions(), and no function takes a variable
    // id.
    for (const auto& f : functions())
        symbols_.emplace(std::string(f.name), Symbol{true, index++});
}

Symbol SymbolTable::intern(std::string_view name)
{
    std::lock_guard lock(mutex_);
    if (auto it = symbols_.find(name); it != symbols_.end())
        return it->second;
    // A new name takes the current count as its id, so variable ids run 0, 1, 2 and so on without
    // gaps.
    Symbol symbol{false, variableCount_++};
    symbols_.emplace(std::string(name), symbol);
    return symbol;
}

std::optional<Symbol> SymbolTable::find(std::string_view name) const
{
    std::lock_guard lock(mutex_);
    if (auto it = symbols_.find(name); it != symbols_.end())
        return it->second;
    return std::nullopt;
}

bool isName(std::string_view text)
{
    if (text.empty() || !isLetter(text.front()))
        return false;
    for (char c : text)
        if (!isLetter(c) && !isDigit(c))
            return false;
    return true;
}

} // namespace fb::expr
