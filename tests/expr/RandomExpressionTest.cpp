// Random expressions, valid and broken, evaluated both by the evaluator and
// by a small recursive-descent reference written from the language's rules.
#include "core/base/NumberNoise.h"
#include "core/expr/Evaluator.h"
#include "tests/expr/ExpectEvaluation.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace fb {
namespace {

using test::sameNumber;

// The reference: precedence climbing with one function per level. An
// assignment takes everything to its right, whatever operand it stands in.
class Reference {
public:
    // Names the reference has assigned, seeded with pi; names only read are never added, so the
    // test compares the evaluator on exactly these.
    std::map<std::string, double> variables{{"pi", std::numbers::pi}};

    // Yields no value for text that fails to tokenize or parse; otherwise the value of the whole
    // text as one sum.
    std::optional<double> evaluate(const std::string& text)
    {
        if (!tokenize(text))
            return std::nullopt;
        pos_ = 0;
        // Only the End token is left when the text is empty or all blanks and tabs, and such text
        // is worth 0.
        if (tokens_.size() == 1)
            return 0.0;
        auto value = sum();
        // A sum that stops before End leaves tokens over, as in "1 2" or "a=3)", and the whole
        // text is refused.
        if (!value || peek().kind != Kind::End)
            return std::nullopt;
        return value;
    }

private:
    enum class Kind { End, Number, Name, Function, Op };
    struct Tok {
        Kind kind;
        std::string text;
        double number = 0;
    };

    // The names here are the same as in isFunction, so a Function token always finds its entry for
    // at().
    static double apply(const std::string& f, double x)
    {
        static const std::map<std::string, double (*)(double)> table = {
            {"sin", [](double v) { return std::sin(v); }},   {"cos", [](double v) { return std::cos(v); }},
            {"tan", [](double v) { return std::tan(v); }},   {"asin", [](double v) { return std::asin(v); }},
            {"acos", [](double v) { return std::acos(v); }}, {"atan", [](double v) { return std::atan(v); }},
            {"sinh", [](double v) { return std::sinh(v); }}, {"cosh", [](double v) { return std::cosh(v); }},
            {"tanh", [](double v) { return std::tanh(v); }}, {"asinh", [](double v) { return std::asinh(v); }},
            {"acosh", [](double v) { return std::acosh(v); }}, {"atanh", [](double v) { return std::atanh(v); }},
            {"log", [](double v) { return std::log10(v); }}, {"log2", [](double v) { return std::log2(v); }},
            {"ln", [](double v) { return std::log(v); }},    {"exp", [](double v) { return std::exp(v); }},
            {"abs", [](double v) { return std::fabs(v); }},  {"sqrt", [](double v) { return std::sqrt(v); }},
            // The cuts to whole numbers settle float noise first; what that
            // gives is checked against exact fractions in WholeNumberTest.
            {"ceil", [](double v) { return std::ceil(settled(v)); }},
            {"floor", [](double v) { return std::floor(settled(v)); }},
            {"trunc", [](double v) { return std::trunc(settled(v)); }},
            {"round", [](double v) { return std::round(settled(v)); }},
            {"rint", [](double v) { return std::rint(settled(v)); }},
            {"near", [](double v) { return std::nearbyint(settled(v)); }},
            {"dtor", [](double v) { return v / 180 * std::numbers::pi; }},
            {"rtod", [](double v) { return v / std::numbers::pi * 180; }},
        };
        return table.at(f)(x);
    }

    static bool isFunction(const std::string& name)
    {
        static const std::string names = " sin cos tan asin acos atan sinh cosh tanh asinh acosh atanh log log2 ln "
                                         "exp abs sqrt ceil floor trunc round rint near dtor rtod ";
        // Spaces on both sides match whole names only: "log" finds " log " but not the start of "
        // log2 ", and "in" matches nothing.
        return names.find(" " + name + " ") != std::string::npos;
    }

    // Any character outside blanks, digits, letters and the operators, such as '_' or ',', refuses
    // the whole text; so does a '.' that strtod cannot start a number with.
    bool tokenize(const std::string& text)
    {
        tokens_.clear();
        for (std::size_t i = 0; i < text.size();) {
            const char c = text[i];
            if (c == ' ' || c == '\t') {
                ++i;
            } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
                char* end = nullptr;
                // strtod reads as far as it can, so "7." gives 7, "2.5E-1" gives 0.25 and "1e400"
                // gives infinity, and the scan resumes after what it used.
                const double v = std::strtod(text.c_str() + i, &end);
                const std::size_t used = std::size_t(end - (text.c_str() + i));
                if (used == 0)
                    return false;
                tokens_.push_back({Kind::Number, "", v});
                i += used;
            } else if (std::isalpha(static_cast<unsigned char>(c))) {
                // A name is a letter followed by letters and digits, so "x1" is one name and "2a"
                // is the number 2 followed by the name a.
                std::size_t j = i;
                while (j < text.size() && std::isalnum(static_cast<unsigned char>(text[j])))
                    ++j;
                std::string name = text.substr(i, j - i);
                tokens_.push_back({isFunction(name) ? Kind::Function : Kind::Name, name});
                i = j;
            } else if (std::string("+-*/^%()=").find(c) != std::string::npos) {
                tokens_.push_back({Kind::Op, std::string(1, c)});
                ++i;
            } else {
                return false;
            }
        }
        // The End token ends every list, so peek never reads past the last token.
        tokens_.push_back({Kind::End, ""});
        return true;
    }

    const Tok& peek() const { return tokens_[pos_]; }
    // Operator tokens are always one character, so comparing the first is enough.
    bool takeOp(char op)
    {
        if (peek().kind == Kind::Op && peek().text[0] == op) {
            ++pos_;
            return true;
        }
        return false;
    }

    static double arithmetic(char op, double left, double right)
    {
        switch (op) {
        case '+': return left + right;
        case '-': return left - right;
        case '*': return left * right;
        case '/': return left / right;
        case '^': return std::pow(left, right);
        // Only '%' reaches here besides the five cases above.
        default: return std::fmod(left, right);
        }
    }

    // A left-associative level: operands of the next level joined by op1 or op2.
    std::optional<double> chain(std::optional<double> (Reference::*next)(), char op1, char op2)
    {
        // A failed left operand skips the loop and passes the failure up; a failed right one ends
        // the chain at once. "8-3-2" folds as (8-3)-2 = 3.
        auto left = (this->*next)();
        while (left) {
            const char op = takeOp(op1) ? op1 : takeOp(op2) ? op2 : 0;
            if (!op)
                break;
            auto right = (this->*next)();
            if (!right)
                return std::nullopt;
            *left = arithmetic(op, *left, *right);
        }
        return left;
    }

    // Addition and subtraction bind loosest, multiplication and division next.
    std::optional<double> sum() { return chain(&Reference::product, '+', '-'); }
    std::optional<double> product() { return chain(&Reference::unary, '*', '/'); }

    std::optional<double> unary()
    {
        // A minus binds looser than a power: "-2^2" negates 2^2 and gives -4.
        if (takeOp('-')) {
            auto v = unary();
            if (v)
                *v = -*v;
            return v;
        }
        return power();
    }

    // Right-associative: the exponent is a whole unary-level operand.
    std::optional<double> power()
    {
        // '%' stands at the same level as '^' and takes its right side as '^' does.
        auto base = operand();
        if (!base)
            return std::nullopt;
        const char op = takeOp('^') ? '^' : takeOp('%') ? '%' : 0;
        if (!op)
            return base;
        // The right side is itself unary, so "2^-1" gives 0.5 and "2^3^2" gives 2^9 = 512.
        auto exponent = unary();
        if (!exponent)
            return std::nullopt;
        return arithmetic(op, *base, *exponent);
    }

    std::optional<double> operand()
    {
        const Tok tok = peek();
        switch (tok.kind) {
        case Kind::Number:
            ++pos_;
            return tok.number;
        case Kind::Name: {
            ++pos_;
            // A name without '=' reads its value, or 0 when never assigned, without adding it to
            // variables.
            if (!takeOp('='))
                return variables.count(tok.text) ? variables[tok.text] : 0.0;
            // The assigned value is a whole sum, so "2*a=3+1" sets a to 4 and gives 8; a failed
            // sum stores nothing.
            auto v = sum();
            if (v)
                variables[tok.text] = *v;
            return v;
        }
        case Kind::Function: {
            ++pos_;
            // A function name must be followed at once by '(' and its argument must close with
            // ')'; "sin 2" is refused.
            if (!takeOp('('))
                return std::nullopt;
            auto v = sum();
            if (!v || !takeOp(')'))
                return std::nullopt;
            return apply(tok.text, *v);
        }
        case Kind::Op:
            // Of the operators only '(' may begin an operand; any other in this place, such as a
            // second '+', refuses the text.
            if (takeOp('(')) {
                auto v = sum();
                if (!v || !takeOp(')'))
                    return std::nullopt;
                return v;
            }
            return std::nullopt;
        case Kind::End:
            return std::nullopt;
        }
        return std::nullopt;
    }

    std::vector<Tok> tokens_;
    std::size_t pos_ = 0;
};

// Builds expressions mostly from the grammar, with the occasional slip that
// the parser must refuse.
class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    // About one text in eight gets a slip; a slip can still leave valid text, so the reference
    // alone decides which texts are valid.
    std::string expression(int depth)
    {
        std::string text = build(depth);
        if (chance(8))
            text = slip(text);
        return text;
    }

private:
    // True with probability one in oneIn.
    bool chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(rng_) == 1; }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N])
    {
        return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(rng_)];
    }
    // Blanks appear between tokens in one case of three, so both spaced and tight texts occur.
    std::string space() { return chance(3) ? pick({" ", "\t", "  "}) : ""; }

    std::string build(int depth)
    {
        static const char* numbers[] = {"0", "1", "2", "3", "0.5", ".25", "7.", "10", "1e2", "2.5E-1", "0x1A", "1e400"};
        static const char* names[] = {"a", "b", "x1", "pi", "Q"};
        static const char* functions[] = {"sin", "sqrt", "abs", "ln", "round", "rint", "floor", "dtor", "exp"};
        static const char* binary[] = {"+", "-", "*", "/", "^", "%"};
        // At depth 0 only a number or a name can be chosen, which ends the recursion; above it,
        // choices 6 and 7 both build a binary operation, so those are twice as common.
        const int choice = depth <= 0 ? std::uniform_int_distribution<int>(0, 1)(rng_)
                                      : std::uniform_int_distribution<int>(0, 7)(rng_);
        switch (choice) {
        case 0: return pick(numbers);
        case 1: return pick(names);
        case 2: return std::string(pick(names)) + space() + "=" + space() + build(depth - 1);
        case 3: return std::string(pick(functions)) + "(" + build(depth - 1) + ")";
        case 4: return "(" + space() + build(depth - 1) + space() + ")";
        case 5: return "-" + space() + build(depth - 1);
        default: return build(depth - 1) + space() + pick(binary) + space() + build(depth - 1);
        }
    }

    // Deletes, doubles or inserts one character.
    std::string slip(std::string text)
    {
        static const char* inserts[] = {"(", ")", "+", "=", "2", "a", ".", "_", ",", "sin"};
        if (text.empty())
            return pick(inserts);
        // An empty text has no position to pick, hence the case above.
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(rng_);
        switch (std::uniform_int_distribution<int>(0, 2)(rng_)) {
        case 0: text.erase(at, 1); break;
        case 1: text.insert(at, 1, text[at]); break;
        default: text.insert(at, pick(inserts)); break;
        }
        return text;
    }

    std::mt19937 rng_;
};

TEST(RandomExpressionTest, EvaluatorAgreesWithReference)
{
    // A fixed seed makes every run try the same texts.
    Generator generator(20240611);
    int failures = 0;
    int refused = 0;
    constexpr int kRounds = 20000;
    // The run stops after ten mismatches, so a broken evaluator does not flood the output.
    for (int i = 0; i < kRounds && failures < 10; ++i) {
        // A few expressions per evaluator, so that assignments carry over.
        Evaluator evaluator;
        Reference reference;
        for (int j = 0; j < 3; ++j) {
            // The depth cycles through 1 to 5.
            const std::string text = generator.expression(1 + i % 5);
            const Evaluation got = evaluator.evaluate(text);
            const std::optional<double> want = reference.evaluate(text);
            // Refused text must fail in the evaluator as well.
            if (!want) {
                ++refused;
                EXPECT_TRUE(got.error) << '"' << text << "\" gave " << got.value << ", want an error";
                failures += !got.error;
                break; // the reference does not track what a failed parse assigned
            }
            // A value counts only if the evaluator gave no error and sameNumber agrees with the
            // reference.
            const bool sameValue = !got.error && sameNumber(got.value, *want);
            EXPECT_TRUE(sameValue) << '"' << text << "\" gave "
                                   << (got.error ? *got.error : std::to_string(got.value)) << ", want " << *want;
            bool sameVariables = true;
            // Every name the reference holds, pi included, must read the same in the evaluator
            // after each text.
            for (const auto& [name, value] : reference.variables) {
                const bool same = sameNumber(evaluator.variable(name), value);
                EXPECT_TRUE(same) << '"' << text << "\" left " << name << " = " << evaluator.variable(name)
                                  << ", want " << value;
                sameVariables = sameVariables && same;
            }
            // A text counts once, however many of its checks failed.
            failures += !(sameValue && sameVariables);
        }
    }
    // Both kinds of text must have been tried in earnest.
    EXPECT_GT(refused, kRounds / 20);
    // Each round refuses at most once before breaking, so this holds only if some round never
    // refused.
    EXPECT_LT(refused, kRounds);
}

} // namespace
} // namespace fb
