// Splits an expression into tokens for the grammar.
#pragma once

#include "core/expr/SymbolTable.h"

#include <cstdint>
#include <string>

namespace fb::expr {

struct Token {
    enum class Kind { End, Number, Variable, Function, Operator, Invalid };
    Kind kind = Kind::End;
    char op = 0;         // Operator: one of + - * / ^ % ( ) =
    double number = 0;   // Number
    std::uint32_t index = 0; // Variable: its id; Function: its index
};

class Lexer {
public:
    // text must outlive the lexer; numbers are read in place, relying on the
    // terminating zero of the string.
    Lexer(const std::string& text, SymbolTable& symbols) : text_(text), symbols_(symbols) {}

    Token next();

private:
    Token number();
    Token name();

    const std::string& text_;
    std::size_t pos_ = 0;
    SymbolTable& symbols_;
};

} // namespace fb::expr
