// The names of the expression language, shared by every evaluator: each name
// is either one of the functions or a variable with a process-wide id. Compiled
// code refers to variables by id, so that an evaluator keeps its values in a
// plain array and a cached compilation serves every evaluator.
#pragma once

#include "core/expr/StringHash.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fb::expr {

struct Symbol {
    bool function = false;
    std::uint32_t index = 0; // function index, or variable id
};

class SymbolTable {
public:
    // "pi", the one variable a new evaluator knows.
    static constexpr std::uint32_t kPi = 0;

    static SymbolTable& shared();

    // The symbol of a name, giving an unknown name the next variable id.
    Symbol intern(std::string_view name);
    // The symbol of a name seen before.
    std::optional<Symbol> find(std::string_view name) const;

private:
    SymbolTable();

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Symbol, StringHash, std::equal_to<>> symbols_;
    std::uint32_t variableCount_ = 0;
};

// Whether text is one name of the language: a letter, then letters and digits.
bool isName(std::string_view text);

} // namespace fb::expr
