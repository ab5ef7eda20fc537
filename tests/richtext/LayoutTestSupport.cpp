/*
 * Lays markup out for tests through a RichTextPreview whose measurer is the layout's own
 * FixedMetrics. show compiles the markup, and lines, tokens, words and word read the result back
 * by flattening the preview's block tree, children before the blocks that follow them.
 */
#include "tests/richtext/LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace fb::test {
namespace {

void collect(const TextBlock& block, std::vector<const TextLine*>& out)
{
    // Nested blocks give up their lines in place, depth first, so the flattened list keeps
    // document order.
    for (const auto& child : block.blocks()) {
        if (auto line = std::get_if<std::unique_ptr<TextLine>>(&child))
            out.push_back(line->get());
        else
            collect(*std::get<std::unique_ptr<TextBlock>>(child), out);
    }
}

RichTextServices withMetrics(RichTextServices services, const TextMeasurer* metrics)
{
    services.measurer = metrics;
    return services;
}

} // namespace

FixedLayout::FixedLayout(double width, RichTextServices extra)
    : view(withMetrics(std::move(extra), &metrics), Rect{{0, 0}, {width, 692}})
{
}

float FixedLayout::show(const std::string& markup, double baseSize, int mode)
{
    return view.displayText(markup, baseSize, mode);
}

std::vector<const TextLine*> FixedLayout::lines() const
{
    std::vector<const TextLine*> out;
    if (view.topBlock())
        collect(*view.topBlock(), out);
    return out;
}

std::vector<const TextToken*> FixedLayout::tokens(TokenKind kind) const
{
    std::vector<const TextToken*> out;
    for (const TextLine* line : lines())
        for (const auto& token : line->tokens())
            if (token.command == kind)
                out.push_back(&token);
    return out;
}

std::vector<std::string> FixedLayout::words() const
{
    std::vector<std::string> out;
    for (const TextToken* token : tokens(TokenKind::Word))
        out.push_back(token->string);
    return out;
}

const TextToken& FixedLayout::word(const std::string& text) const
{
    for (const TextToken* token : tokens(TokenKind::Word))
        if (token->string == text || token->string == " " + text)
            return *token;
    ADD_FAILURE() << "no word " << text;
    // A reference cannot be returned for a missing word: the failure is recorded first, then the
    // throw ends the calling test.
    throw std::runtime_error("no word " + text);
}

void FixedLayout::drawAll(Canvas& canvas)
{
    // A rectangle from -1e9 spanning 2e9 on each axis covers any layout, so every block is drawn.
    view.drawRect(canvas, {{-1e9, -1e9}, {2e9, 2e9}});
}

} // namespace fb::test
