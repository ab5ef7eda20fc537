/*
 * Turns the substituted text of a content query into SQL with numbered parameters. appendText runs
 * content characters through a state machine for normal text, quoted literals and comments;
 * appendValue makes each tag value a parameter, folds it into the open literal, or drops it in a
 * comment. A literal is held back until it closes, since only then is its fate known.
 */
#include "core/calc/SqlTemplate.h"

#include "core/calc/TextParts.h"

#include <cctype>

namespace fb {
namespace {

bool isIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string quotedLiteral(const std::string& value)
{
    std::string literal = "'";
    for (char c : value) {
        literal += c;
        // Doubles each single quote: it's becomes 'it''s'.
        if (c == '\'')
            literal += c;
    }
    return literal + "'";
}

} // namespace

SqlParameterKind parameterKind(const std::string& value)
{
    std::string_view text = trimWhitespace(value);
    // Examples: "42" and " -7 " are Integer; "2.5", ".5", "5." and "1e3" are Real; "", ".", "1e"
    // and "0x10" are Text.
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    std::size_t p = 0;
    auto digits = [&] {
        const std::size_t start = p;
        while (p < text.size() && isDigit(text[p]))
            ++p;
        return p - start;
    };
    std::size_t mantissa = digits();
    bool integer = true;
    if (p < text.size() && text[p] == '.') {
        ++p;
        mantissa += digits();
        integer = false;
    }
    // mantissa counts every digit on both sides of the point, leading zeros included, so
    // "0000000000000000001" (19 digits) binds as Real.
    if (mantissa == 0)
        return SqlParameterKind::Text;
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        ++p;
        if (p < text.size() && (text[p] == '-' || text[p] == '+'))
            ++p;
        if (digits() == 0)
            return SqlParameterKind::Text;
        integer = false;
    }
    if (p != text.size())
        return SqlParameterKind::Text;
    // SQL reads an integer too long for 64 bits as a real.
    if (integer && mantissa > 18)
        return SqlParameterKind::Real;
    return integer ? SqlParameterKind::Integer : SqlParameterKind::Real;
}

std::string SqlQuery::expandedText() const
{
    std::string expanded;
    std::size_t from = 0;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        expanded.append(text, from, markers[i] - from);
        const std::string& value = parameters[i];
        expanded += parameterKind(value) == SqlParameterKind::Text ? quotedLiteral(value) : std::string(trimWhitespace(value));
        // Skips the marker itself: '?' plus the digits of its number, 3 characters for ?12.
        from = markers[i] + 1 + std::to_string(i + 1).size();
    }
    expanded.append(text, from);
    return expanded;
}

void SqlTemplate::write(char c)
{
    // A space keeps a marker apart from a following name or number: a value followed by "2" gives
    // "?1 2", not "?12".
    if (separate_ && isIdentifierChar(c))
        query_.text += ' ';
    separate_ = false;
    query_.text += c;
}

void SqlTemplate::appendText(std::string_view text)
{
    for (char c : text) {
        switch (state_) {
        case State::Normal:
            normalChar(c);
            break;
        case State::Quoted:
            if (c == closing_) {
                // With doubling, a closing character may be the first of a pair, so the decision
                // waits for the next character.
                if (doubledCloses_)
                    state_ = State::QuoteSeen;
                else
                    closeQuoted();
            } else {
                rawQuoted_ += c;
                quotedValue_ += c;
            }
            break;
        case State::QuoteSeen:
            if (c == closing_) {
                rawQuoted_.append(2, c);
                quotedValue_ += c;
                state_ = State::Quoted;
            } else {
                closeQuoted();
                normalChar(c);
            }
            break;
        case State::LineComment:
            write(c);
            if (c == '\n')
                state_ = State::Normal;
            break;
        case State::BlockComment:
        case State::BlockCommentStar:
            write(c);
            if (state_ == State::BlockCommentStar && c == '/')
                state_ = State::Normal;
            else
                state_ = c == '*' ? State::BlockCommentStar : State::BlockComment;
            break;
        }
    }
}

void SqlTemplate::normalChar(char c)
{
    const char before = previous_;
    previous_ = c;
    switch (c) {
    case '\'':
    case '"':
    case '`':
        openQuoted(c, c, true);
        return;
    case '[':
        openQuoted(c, ']', false);
        return;
    default:
        break;
    }
    write(c);
    if (before == '-' && c == '-') {
        state_ = State::LineComment;
    } else if (before == '/' && c == '*') {
        state_ = State::BlockComment;
    } else {
        return;
    }
    // Clearing previous_ keeps a comment's opening from pairing with later text: after "--x\n", a
    // following "-1" is not read as another comment.
    previous_ = 0;
}

void SqlTemplate::openQuoted(char opening, char closing, bool doubledCloses)
{
    state_ = State::Quoted;
    closing_ = closing;
    doubledCloses_ = doubledCloses;
    rawQuoted_.assign(1, opening);
    quotedValue_.clear();
    quotedHasValue_ = false;
    previous_ = 0;
}

void SqlTemplate::closeQuoted()
{
    state_ = State::Normal;
    // A literal that received a tag value becomes one text parameter, its quotes dropped and
    // doubled quotes undone: 'A[[f.value]]' with f answering 7 becomes ?1 bound to "A7".
    if (quotedHasValue_) {
        addParameter(quotedValue_);
        return;
    }
    // Without a value, the literal is written as it was read, with its closing character added.
    rawQuoted_ += closing_;
    for (char c : rawQuoted_)
        write(c);
}

void SqlTemplate::appendValue(std::string_view value)
{
    switch (state_) {
    case State::Normal:
        addParameter(std::string(value));
        break;
    case State::Quoted:
        quotedValue_ += value;
        quotedHasValue_ = true;
        break;
    case State::QuoteSeen:
        // The character before closed the literal, so the value follows it as its own parameter.
        closeQuoted();
        addParameter(std::string(value));
        break;
    case State::LineComment:
    case State::BlockComment:
    case State::BlockCommentStar:
        // A comment says nothing; what a tag would add to it is left out.
        break;
    }
}

void SqlTemplate::addParameter(std::string value)
{
    query_.parameters.push_back(std::move(value));
    // The marker's position is taken before its text is appended; its number is the 1-based count
    // of parameters so far.
    query_.markers.push_back(query_.text.size());
    query_.text += '?' + std::to_string(query_.parameters.size());
    separate_ = true;
    previous_ = 0;
}

SqlQuery SqlTemplate::query()
{
    // A closing character at the very end cannot start a doubled pair, so it closes the literal.
    if (state_ == State::QuoteSeen)
        closeQuoted();
    SqlQuery result = query_;
    result.valid = state_ != State::Quoted;
    return result;
}

} // namespace fb
