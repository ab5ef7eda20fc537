// Expressions parsed and evaluated per second, by our evaluator and by
// muParser, on the same texts. Every text of the parse benchmarks is new to
// the evaluator, as equations filled in by substitution are on every loop
// pass; the evaluate benchmarks repeat the same equations, as old-style
// fields do. BM_Evaluate_SpeedVsMuParser reports the evaluate benchmarks'
// ratio, measured side by side.
#include "core/expr/Evaluator.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace {

const char* const kEquations[] = {
    "principal*r/(1-(1+r)^-n)",
    "width*length*depth/27",
    "sqrt(a^2+b^2)",
    "(fahrenheit-32)*5/9",
    "2*pi*radius",
    "sin(dtor(angle))*hyp",
    "abs(x1-x2)+abs(y1-y2)",
    "rint(total*100)/100",
    "exp(-rate*time)*amount",
    "1+2*3-4/5+6^2",
    "(a+b)*(a-b)/(a*b+1)",
    "log2(count)+atan(slope)",
};

struct Variable {
    const char* name;
    double value;
};

Variable variables[] = {
    {"principal", 250000}, {"r", 0.004167}, {"n", 360},      {"width", 12.5},   {"length", 20},
    {"depth", 0.33},       {"a", 3},        {"b", 4},        {"fahrenheit", 98.6}, {"radius", 2.5},
    {"angle", 30},         {"hyp", 10},     {"x1", 1.5},     {"x2", -2},        {"y1", 7},
    {"y2", 3.25},          {"total", 19.995}, {"rate", 0.05}, {"time", 7},      {"amount", 1000},
    {"count", 1024},       {"slope", 0.75},
};

// Distinct texts: each equation scaled by a changing number.
std::vector<std::string> distinctTexts()
{
    std::vector<std::string> texts;
    for (int k = 0; k < 1000; ++k) {
        for (const char* equation : kEquations) {
            char factor[32];
            std::snprintf(factor, sizeof factor, "%f", 1 + k / 1000.0);
            std::string text = "(";
            text += equation;
            text += ")*";
            text += factor;
            texts.push_back(text);
        }
    }
    return texts;
}

fb::Evaluator makeEvaluator()
{
    fb::Evaluator evaluator;
    for (const auto& v : variables)
        evaluator.setVariable(v.name, v.value);
    return evaluator;
}

void defineFor(mu::Parser& parser)
{
    for (auto& v : variables)
        parser.DefineVar(v.name, &v.value);
    parser.DefineConst("pi", std::numbers::pi);
    parser.DefineFun("dtor", +[](double x) { return x / 180 * std::numbers::pi; });
}

// Both must read every text the same way, or the comparison means nothing.
void checkAgreement(const std::vector<std::string>& texts)
{
    fb::Evaluator evaluator = makeEvaluator();
    mu::Parser parser;
    defineFor(parser);
    for (const auto& text : texts) {
        parser.SetExpr(text);
        const double theirs = parser.Eval();
        const fb::Evaluation ours = evaluator.evaluate(text);
        if (ours.error || std::fabs(ours.value - theirs) > 1e-9 * std::fabs(theirs)) {
            std::fprintf(stderr, "disagreement on %s: %.17g vs %.17g\n", text.c_str(), ours.value, theirs);
            std::abort();
        }
    }
}

const std::vector<std::string>& parseTexts()
{
    static const std::vector<std::string> texts = [] {
        auto t = distinctTexts();
        checkAgreement(t);
        return t;
    }();
    return texts;
}

void BM_Evaluator_ParseAndEvaluate(benchmark::State& state)
{
    const auto& texts = parseTexts();
    fb::Evaluator evaluator = makeEvaluator();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluator.evaluate(texts[i]).value);
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Evaluator_ParseAndEvaluate);

void BM_MuParser_ParseAndEvaluate(benchmark::State& state)
{
    const auto& texts = parseTexts();
    mu::Parser parser;
    defineFor(parser);
    std::size_t i = 0;
    for (auto _ : state) {
        parser.SetExpr(texts[i]);
        benchmark::DoNotOptimize(parser.Eval());
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MuParser_ParseAndEvaluate);

void BM_Evaluator_Evaluate(benchmark::State& state)
{
    parseTexts();
    fb::Evaluator evaluator = makeEvaluator();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluator.evaluate(kEquations[i]).value);
        i = (i + 1) % std::size(kEquations);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Evaluator_Evaluate);

// muParser at its best: each equation parsed once into its own parser.
std::vector<mu::Parser> compiledParsers()
{
    std::vector<mu::Parser> parsers(std::size(kEquations));
    for (std::size_t k = 0; k < parsers.size(); ++k) {
        defineFor(parsers[k]);
        parsers[k].SetExpr(kEquations[k]);
        parsers[k].Eval();
    }
    return parsers;
}

void BM_MuParser_Evaluate(benchmark::State& state)
{
    parseTexts();
    std::vector<mu::Parser> parsers = compiledParsers();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(parsers[i].Eval());
        i = (i + 1) % parsers.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MuParser_Evaluate);

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The two evaluate benchmarks above, run in alternating blocks of three
// thousand evaluations and timed in this thread's processor time, so that
// both meet the same machine: on a shared machine, two benchmarks run one
// after the other can meet very different loads. Each block evaluates every
// equation the same number of times; the times reported are the medians of
// the blocks, which a block interrupted by other work does not move.
// speed_vs_muparser is muParser's time over ours: 1 or more, and the
// evaluator is at least as fast.
void BM_Evaluate_SpeedVsMuParser(benchmark::State& state)
{
    parseTexts();
    fb::Evaluator evaluator = makeEvaluator();
    std::vector<mu::Parser> parsers = compiledParsers();
    constexpr int kPasses = 250; // over all the equations, per block
    std::vector<double> ours;
    std::vector<double> theirs;
    auto runOurs = [&] {
        const double start = threadSeconds();
        for (int pass = 0; pass < kPasses; ++pass) {
            for (const char* equation : kEquations)
                benchmark::DoNotOptimize(evaluator.evaluate(equation).value);
        }
        ours.push_back(threadSeconds() - start);
    };
    auto runTheirs = [&] {
        const double start = threadSeconds();
        for (int pass = 0; pass < kPasses; ++pass) {
            for (mu::Parser& parser : parsers)
                benchmark::DoNotOptimize(parser.Eval());
        }
        theirs.push_back(threadSeconds() - start);
    };
    bool oursFirst = true;
    for (auto _ : state) {
        if (oursFirst) {
            runOurs();
            runTheirs();
        } else {
            runTheirs();
            runOurs();
        }
        oursFirst = !oursFirst;
    }
    auto median = [](std::vector<double>& times) {
        std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2), times.end());
        return times[times.size() / 2];
    };
    const double evaluations = double(kPasses) * double(std::size(kEquations));
    const double oursMedian = median(ours);
    const double theirsMedian = median(theirs);
    state.counters["evaluator_ns"] = oursMedian / evaluations * 1e9;
    state.counters["muparser_ns"] = theirsMedian / evaluations * 1e9;
    state.counters["speed_vs_muparser"] = theirsMedian / oursMedian;
}
BENCHMARK(BM_Evaluate_SpeedVsMuParser)->MinTime(2);

// One old-style calculation: a fresh evaluator, every field assigned from
// its printed value, then the equation.
void BM_Evaluator_OldStyleCalculation(benchmark::State& state)
{
    for (auto _ : state) {
        fb::Evaluator evaluator;
        for (const auto& v : variables)
            evaluator.assign(v.name, v.value);
        benchmark::DoNotOptimize(evaluator.evaluate(kEquations[0]).value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Evaluator_OldStyleCalculation);

// The same calculation with muParser, each assignment a text it parses.
void BM_MuParser_OldStyleCalculation(benchmark::State& state)
{
    std::vector<std::string> assignments;
    for (const auto& v : variables) {
        char text[96];
        std::snprintf(text, sizeof text, "%s = %f", v.name, v.value);
        assignments.push_back(text);
    }
    for (auto _ : state) {
        std::vector<double> values(std::size(variables));
        mu::Parser parser;
        for (std::size_t k = 0; k < values.size(); ++k)
            parser.DefineVar(variables[k].name, &values[k]);
        parser.DefineConst("pi", std::numbers::pi);
        for (const auto& text : assignments) {
            parser.SetExpr(text);
            parser.Eval();
        }
        parser.SetExpr(kEquations[0]);
        benchmark::DoNotOptimize(parser.Eval());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MuParser_OldStyleCalculation);

} // namespace
