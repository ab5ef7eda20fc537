// The table tags of the markup. Tables do not nest: a table tag inside an
// open table is ignored.
#include "core/richtext/RichTextPreview.h"

#include "core/richtext/MarkupText.h"

#include <algorithm>

namespace fb {

void RichTextPreview::openTable(const std::string& tag)
{
    // The defaults are a white fill, a black stroke, a border of 1 and padding of 5; parameters
    // override them in this order. A colour parameter that does not parse becomes an empty
    // optional.
    std::optional<Color> fill = Color{1, 1, 1, 1};
    std::optional<Color> stroke = Color{0, 0, 0, 1};
    double border = 1, padding = 5;
    const std::string_view rest = restAfter(tag, 6);
    // The first character after the tag name is skipped before the parameters are split.
    if (rest.size() > 1) {
        const auto params = splitParameters(rest.substr(1));
        if (params.size() > 0) fill = convertColorString(params[0]);
        if (params.size() > 1) stroke = convertColorString(params[1]);
        if (params.size() > 2) border = tagNumber(params[2]);
        if (params.size() > 3) padding = tagNumber(params[3]);
    }
    // Text already on the line is aligned first, so the table starts on the next line.
    if (!currentLine_->isNewLine())
        currentLine_->finishAlignment();
    // A line pulled up (as by <br.5>) moves the table no higher than the
    // bottom of the text before it: a table never covers that text.
    Point origin = currentLine_->nextLineOrigin();
    origin.y = std::max(origin.y, currentBlock_->lastInkY());
    // The table hangs from the current block; the cursor moves to the table's own block and line
    // until closeTable runs.
    currentTable_ = std::make_unique<TextTable>(currentBlock_, origin, fill, stroke, border, padding);
    currentBlock_ = currentTable_->tableBlock();
    currentLine_ = currentTable_->tableLine();
}

void RichTextPreview::closeTable()
{
    // The cursor goes back to the enclosing block and starts a line under the table. Alignment,
    // font and colour on that line go back to the base ones; the font and colour stacks are left
    // untouched.
    currentTable_->finishTable();
    if (TextBlock* parent = currentBlock_->parentBlock())
        currentBlock_ = parent;
    newLine(state_.indent, lineHeight_);
    currentLine_->changeAlignment(AlignLeft);
    currentLine_->changeFont(stdFont_);
    currentLine_->changeColor(textColor_);
    currentTable_.reset();
}

void RichTextPreview::openCell(const std::string& tag)
{
    double width = 0;
    int alignment = AlignLeft, verticalAlignment = VAlignMiddle;
    std::optional<Color> fill;
    const std::string_view rest = restAfter(tag, 3);
    if (rest.size() >= 2) {
        const auto params = splitParameters(rest.substr(1));
        // With no cell parameters, the width stays 0.
        width = tagNumber(params[0]);
        if (params.size() > 1) {
            const std::string& a = params[1];
            // Alignment words are matched ignoring case; any other word means left.
            alignment = equalsNoCase(a, "Right") ? AlignRight : equalsNoCase(a, "Center") ? AlignCenter
                      : equalsNoCase(a, "Full")  ? AlignJustified : AlignLeft;
        }
        if (params.size() > 2)
            verticalAlignment = equalsNoCase(params[2], "Top") ? VAlignTop : equalsNoCase(params[2], "Bottom") ? VAlignBottom
                                                                                                              : VAlignMiddle;
        if (params.size() > 3)
            fill = convertColorString(params[3]);
    }
    TextTableCell* cell = currentTable_->newCellWidth(width, alignment, verticalAlignment, fill);
    // Without an open row there is no cell: the text goes on where it is.
    if (!cell)
        return;
    currentBlock_ = cell->cellBlock();
    // Cell text starts at indent 0 with the alignment the cell reports.
    newLine(0, lineHeight_);
    currentLine_->changeAlignment(cell->alignment());
}

bool RichTextPreview::handleTableTag(const std::string& tag)
{
    // A table tag inside an open table is claimed but ignored. Row and cell tags outside a table
    // are also claimed and do nothing, so they never appear as text.
    if (startsWithNoCase(tag, "<table") && tag.size() >= 6) {
        if (!currentTable_)
            openTable(tag);
    } else if (equalsNoCase(tag, "</table")) {
        if (currentTable_)
            closeTable();
    } else if (startsWithNoCase(tag, "<tr") && tag.size() >= 3) {
        if (currentTable_)
            currentTable_->newRow();
    } else if (equalsNoCase(tag, "</tr")) {
        if (currentTable_)
            currentTable_->endRow();
    } else if (startsWithNoCase(tag, "<td") && tag.size() >= 3) {
        if (currentTable_)
            openCell(tag);
    } else if (equalsNoCase(tag, "</td")) {
        if (currentTable_) {
            // The cell's last line is aligned before the cell ends; the cursor returns to the
            // table's line, ready for the next <td> or </tr>.
            currentLine_->finishAlignment();
            currentTable_->endCell();
            if (TextBlock* parent = currentBlock_->parentBlock())
                currentBlock_ = parent;
            currentLine_ = currentTable_->tableLine();
        }
    } else {
        return false;
    }
    return true;
}

} // namespace fb
