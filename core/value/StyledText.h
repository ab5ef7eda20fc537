// Text in runs of one font each, for the few displays that raise or shrink
// part of a value (the fraction of a feet-inch length). The platform layer
// draws the runs; the engine only says which font and offset each run takes.
#pragma once

#include <string>
#include <vector>

namespace fb {

struct FontSpec {
    std::string name;
    double pointSize = 0;
    bool operator==(const FontSpec&) const = default;
};

struct StyledRun {
    std::string text;
    FontSpec font;
    double baselineOffset = 0; // points above the baseline
    bool operator==(const StyledRun&) const = default;
};

struct StyledText {
    std::vector<StyledRun> runs;

    void append(std::string text, FontSpec font, double baselineOffset = 0)
    {
        runs.push_back({std::move(text), std::move(font), baselineOffset});
    }
    // The runs' text joined, without styling.
    std::string plainText() const
    {
        std::string out;
        for (const auto& run : runs)
            out += run.text;
        return out;
    }
};

} // namespace fb
