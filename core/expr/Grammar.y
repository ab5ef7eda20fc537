/* The expression language of equations. Every action appends one postfix
   step to the program being built (see Program.h). */

%define api.pure full
%define api.prefix {fbexpr_}
%parse-param {fb::expr::Lexer& lexer} {fb::expr::Program& program}
%lex-param {fb::expr::Lexer& lexer}
%expect 0

%code requires {
#include "core/expr/Lexer.h"
#include "core/expr/Program.h"

#include <cstdint>

/* The parser's stack starts with room for 200 states and doubles up to
   10,000; deeper nesting is reported as a stack overflow. */
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
/* Lets the C parser skeleton, compiled as C++, grow its stack by copying. */
#define FBEXPR_STYPE_IS_TRIVIAL 1
}

%code {
namespace {

int fbexpr_lex(FBEXPR_STYPE* value, fb::expr::Lexer& lexer);

/* The kind of failure is taken from yyparse's result rather than from the
   message, whose wording depends on the bison version. */
void fbexpr_error(fb::expr::Lexer&, fb::expr::Program&, const char*) {}

} // namespace
}

%union {
    double number;
    std::uint32_t index;
}

%token <number> NUM
%token <index> VAR FUNC

/* The right side of an assignment takes in every operator after it. */
%precedence '='
%left '+' '-'
%left '*' '/'
%precedence NEG
%right '^' '%'

%%

input:
    %empty                  { program.number(0); }
  | expr
  ;

expr:
    NUM                     { program.number($1); }
  | VAR                     { program.load($1); }
  | VAR '=' expr            { program.store($1); }
  | FUNC '(' expr ')'       { program.call($1); }
  | '(' expr ')'
  | '-' expr %prec NEG      { program.negate(); }
  | expr '+' expr           { program.binary(fb::expr::Arithmetic::Add); }
  | expr '-' expr           { program.binary(fb::expr::Arithmetic::Subtract); }
  | expr '*' expr           { program.binary(fb::expr::Arithmetic::Multiply); }
  | expr '/' expr           { program.binary(fb::expr::Arithmetic::Divide); }
  | expr '^' expr           { program.binary(fb::expr::Arithmetic::Power); }
  | expr '%' expr           { program.binary(fb::expr::Arithmetic::Remainder); }
  ;

%%

namespace {

int fbexpr_lex(FBEXPR_STYPE* value, fb::expr::Lexer& lexer)
{
    using Kind = fb::expr::Token::Kind;
    const fb::expr::Token token = lexer.next();
    switch (token.kind) {
    case Kind::End:
        return FBEXPR_EOF;
    case Kind::Number:
        value->number = token.number;
        return NUM;
    case Kind::Variable:
        value->index = token.index;
        return VAR;
    case Kind::Function:
        value->index = token.index;
        return FUNC;
    case Kind::Operator:
        return static_cast<unsigned char>(token.op);
    case Kind::Invalid:
        break;
    }
    return FBEXPR_UNDEF;
}

} // namespace

namespace fb::expr {

Program compile(const std::string& text)
{
    Program program;
    // Seldom more than one step per two characters.
    program.start(text.size() / 2 + 1);
    Lexer lexer(text, SymbolTable::shared());
    switch (fbexpr_parse(lexer, program)) {
    case 0:
        break;
    case 2:
        program.fail(Failure::StackOverflow);
        break;
    default:
        program.fail(Failure::Syntax);
        break;
    }
    program.finish();
    return program;
}

} // namespace fb::expr
