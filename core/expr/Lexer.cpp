#include "core/expr/Lexer.h"

#include "core/expr/CharClass.h"

#include <cstdlib>
#include <locale.h>

namespace fb::expr {

Token Lexer::next()
{
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
        ++pos_;
    if (pos_ == text_.size())
        return {};
    const char c = text_[pos_];
    if (isDigit(c) || c == '.')
        return number();
    if (isLetter(c))
        return name();
    switch (c) {
    case '+': case '-': case '*': case '/': case '^': case '%': case '(': case ')': case '=':
        ++pos_;
        return {Token::Kind::Operator, c};
    default:
        return {Token::Kind::Invalid};
    }
}

Token Lexer::number()
{
    // Equations always use "." whatever the device's locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    // A point that starts no number is read as a number without moving on,
    // so the same number follows again and the grammar rejects the pair.
    Token token{Token::Kind::Number};
    const char* start = text_.c_str() + pos_;
    char* end = nullptr;
    token.number = strtod_l(start, &end, cLocale);
    pos_ += std::size_t(end - start);
    return token;
}

Token Lexer::name()
{
    const std::size_t start = pos_;
    while (pos_ < text_.size() && (isLetter(text_[pos_]) || isDigit(text_[pos_])))
        ++pos_;
    const Symbol symbol = symbols_.intern(std::string_view(text_).substr(start, pos_ - start));
    return {symbol.function ? Token::Kind::Function : Token::Kind::Variable, 0, 0, symbol.index};
}

} // namespace fb::expr
