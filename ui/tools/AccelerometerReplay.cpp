/*
 * Turns a text of "x y z" lines into accelerometer samples and hands them, one per call of
 * deliverNext, to whatever handler the base class holds.
 */
#include "ui/tools/AccelerometerReplay.h"

#include <charconv>
#include <cmath>

namespace fb {
namespace {

bool readNumber(const char*& p, const char* end, double& number)
{
    // Leading blanks are skipped here; p moves past a number only when it parsed and is finite.
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    const auto [next, ec] = std::from_chars(p, end, number);
    if (ec != std::errc() || next == p || !std::isfinite(number))
        return false;
    p = next;
    return true;
}

} // namespace

std::optional<std::vector<Acceleration>> readAccelerationSamples(std::istream& in, std::string& error)
{
    std::vector<Acceleration> samples;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        const char* p = line.data();
        const char* end = p + line.size();
        Acceleration sample;
        bool good = readNumber(p, end, sample.x) && readNumber(p, end, sample.y) && readNumber(p, end, sample.z);
        // Trailing blanks are allowed, anything else is not: "1 2 3 4" fails with the line's
        // number.
        while (good && p < end && (*p == ' ' || *p == '\t'))
            ++p;
        if (!good || p != end) {
            error = "line " + std::to_string(number) + " is not \"x y z\"";
            return std::nullopt;
        }
        samples.push_back(sample);
    }
    return samples;
}

bool AccelerometerReplay::deliverNext()
{
    if (next_ >= samples_.size())
        return false;
    // The sample is used up even when no handler is set.
    deliver(samples_[next_++]);
    return true;
}

} // namespace fb
