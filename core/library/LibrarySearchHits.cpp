// The memory of search hits: which topics the user opened from searches for
// which terms, and how often, so that later searches can offer them again.
#include "core/library/Library.h"
#include "core/library/SearchHitCase.h"

#include <algorithm>
#include <climits>
#include <set>

namespace fb {
namespace {

bool beginsIgnoringCase(const std::string& text, const std::string& prefix)
{
    // Both sides are lowercased before the prefix test, so the phrase "Pi" matches the term
    // "pipe", and an empty phrase matches every term.
    return lowercaseText(text).starts_with(lowercaseText(prefix));
}

} // namespace

void Library::incrementHitCounterForTerm(const std::string& term, const std::string& withTopicId)
{
    if (withTopicId.empty())
        return;
    // try_emplace keeps an existing record; a new one starts at 0 and is raised to 1 at once, and
    // the counter stops at INT_MAX instead of overflowing.
    auto [it, added] = searchHits.try_emplace(searchHitKey(term, withTopicId), SearchHit{term, withTopicId, 0});
    if (it->second.counter < INT_MAX)
        ++it->second.counter;
}

std::vector<SearchHit> Library::searchHitsForPhrase(const std::string& phrase) const
{
    std::vector<SearchHit> matching;
    for (const auto& [key, hit] : searchHits)
        if (beginsIgnoringCase(hit.searchTerm, phrase))
            matching.push_back(hit);
    // The sort is stable, so hits with equal counters keep the map's key order; the loop below
    // then keeps only the first, highest-counted hit per topic. For example, topic 7 opened 5
    // times for "pipe" and 2 times for "pip" is returned once, under "pipe".
    std::stable_sort(matching.begin(), matching.end(),
                     [](const SearchHit& a, const SearchHit& b) { return a.counter > b.counter; });

    std::vector<SearchHit> best;
    std::set<std::string> kept;
    for (SearchHit& hit : matching)
        if (kept.insert(hit.topicId).second)
            best.push_back(std::move(hit));
    return best;
}

std::vector<std::string> Library::topicIdsFromSearchHits() const
{
    // Sums are taken as long long so that several counters near INT_MAX cannot overflow; topics
    // with equal sums keep the map's id order.
    std::map<std::string, long long> sums;
    for (const auto& [key, hit] : searchHits)
        sums[hit.topicId] += hit.counter;
    std::vector<std::pair<std::string, long long>> ranked(sums.begin(), sums.end());
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });

    std::vector<std::string> topicIds;
    topicIds.reserve(ranked.size());
    for (auto& entry : ranked)
        topicIds.push_back(std::move(entry.first));
    return topicIds;
}

} // namespace fb
