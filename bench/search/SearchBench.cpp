// One keystroke in the search field on a library of 10,000 topics: the whole
// pipeline (term cleaning, full-text query, keyword completion, remembered
// hits and the save of the user state) beside its floor, which is the bare
// full-text query for the same term plus the bare atomic write of the same
// state tree. The keystroke reports its time as a ratio of the floor's.
#include "bench/search/SearchBenchLibrary.h"
#include "core/search/TopicSearch.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace fb;
using namespace fb::bench;


double floorSecondsPerIteration = 0;

void BM_FullTextQueryAndStateWrite(benchmark::State& state)
{
    BenchLibrary& bench = benchLibrary();
    Library& library = *bench.library;
    FullTextQuery query(bench);
    const std::string path = library.stateFilePath();

    std::size_t rows = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const std::vector<std::string> ids = query.next();
        rows += ids.size();
        benchmark::DoNotOptimize(ids.data());
        if (!bench.io.write(path, library.libraryState))
            state.SkipWithError("the state file could not be written");
    }
    floorSecondsPerIteration = secondsSince(start) / double(state.iterations());
    state.counters["results"] = double(rows) / double(state.iterations());
}

void BM_SearchKeystroke(benchmark::State& state)
{
    BenchLibrary& bench = benchLibrary();
    TopicSearch search(bench.library.get());
    const std::vector<std::string> texts = bench.typedTexts();

    std::size_t next = 0;
    std::size_t rows = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        search.handleSearchForTerm(texts[next++ % texts.size()]);
        rows += search.topicIds.size();
    }
    const double perIteration = secondsSince(start) / double(state.iterations());
    state.counters["results"] = double(rows) / double(state.iterations());
    if (floorSecondsPerIteration > 0)
        state.counters["ratio_to_floor"] = perIteration / floorSecondsPerIteration;
}

// The floor first: the keystroke's ratio is taken against it.
BENCHMARK(BM_FullTextQueryAndStateWrite)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_SearchKeystroke)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
