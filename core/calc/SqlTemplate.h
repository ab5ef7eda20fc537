// A query of the content made safe to run with values typed by the user.
//
// The query text comes from the content and may hold substitution tags. The
// values the tags answer are never pasted into the SQL: a value outside a
// quoted literal becomes a bound parameter, and a quoted literal that holds
// tags becomes one text parameter with the tags filled in. So a value can
// only ever be compared with, never change what the query does.
#pragma once

#include "core/calc/TextSubstitution.h"

#include <cstddef>
#include <string>
#include <vector>

namespace fb {

// A query ready to prepare: the content's SQL with numbered parameters
// (?1, ?2 …) and the text of each value. Two queries are the same query when
// both their text and their values are.
struct SqlQuery {
    std::string text;
    std::vector<std::string> parameters;
    // Where each parameter's marker starts in text.
    std::vector<std::size_t> markers;
    // False when the content's SQL leaves a quoted literal or identifier
    // open; such a query would not have prepared, and is not run.
    bool valid = true;

    bool operator==(const SqlQuery&) const = default;

    // The query with each parameter written as an SQL literal, for showing.
    std::string expandedText() const;
};

// A value binds as a number when SQL would read its text as one literal
// number (an integer such as 42, or a real such as 2.500000), else as text.
enum class SqlParameterKind { Integer, Real, Text };
SqlParameterKind parameterKind(const std::string& value);

// Receives the output of a substitution and builds the query.
class SqlTemplate final : public SubstitutionOutput {
public:
    void appendText(std::string_view text) override;
    void appendValue(std::string_view value) override;

    // The query built so far; a literal closed by the last character is
    // complete.
    SqlQuery query();

private:
    enum class State { Normal, Quoted, QuoteSeen, LineComment, BlockComment, BlockCommentStar };

    void normalChar(char c);
    void write(char c);
    void openQuoted(char opening, char closing, bool doubledCloses);
    void closeQuoted();
    void addParameter(std::string value);

    State state_ = State::Normal;
    char previous_ = 0;          // the content character before, in normal text
    char closing_ = 0;           // the character that ends the open literal
    bool doubledCloses_ = false; // a doubled closing character stands for itself
    std::string rawQuoted_;      // the open literal as written
    std::string quotedValue_;    // its contents with tags filled in
    bool quotedHasValue_ = false;
    bool separate_ = false;      // a parameter marker was just written
    SqlQuery query_;
};

} // namespace fb
