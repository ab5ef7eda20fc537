// Lays markup out with fixed metrics (a character of a size-S font is 0.5·S
// wide, a line 1.2·S high) and finds lines and tokens in the result.
#pragma once

#include "core/richtext/FixedMetrics.h"
#include "core/richtext/RichTextPreview.h"

#include <string>
#include <vector>

namespace fb::test {

struct FixedLayout {
    explicit FixedLayout(double width = 320, RichTextServices extra = {});

    // Compiles in the interactive mode with base size 15 unless told otherwise.
    float show(const std::string& markup, double baseSize = 15, int mode = InteractiveMode);

    // Every line of the tree, top to bottom in document order.
    std::vector<const TextLine*> lines() const;
    std::vector<const TextToken*> tokens(TokenKind kind) const;
    std::vector<std::string> words() const;
    // The first word token whose text (without a leading space) is `text`.
    const TextToken& word(const std::string& text) const;
    // Draws the whole layout, whatever its size.
    void drawAll(Canvas& canvas);

    FixedMetrics metrics;
    RichTextPreview view;
};

} // namespace fb::test
