// The markup report of saved topic results: a bar in the library's tape
// colour with the topic's title, then one line per field as the tape list
// shows it and the exported PDF files print it.
#pragma once

#include "core/base/PropertyTree.h"

#include <optional>
#include <string>

namespace fb {

class DateFormatter;
class Library;

class TapeReport {
public:
    explicit TapeReport(Library* library);

    using Text = std::optional<std::string>;

    // Appends the report of record forIndex of the list of tape (or share)
    // records; a position outside the list, or an entry that is not a
    // record, appends nothing.
    void generateRichTextWithString(std::string& text, const PlistArray& forTopics, std::size_t forIndex) const;
    // The same report, for PDF files.
    void generatePDFRichTextWithString(std::string& text, const PlistArray& forTopics, std::size_t forIndex) const;

    // The display text of a stored value; a field that had no value shows
    // nothing at all, not a zero, an empty date or a lone money symbol.
    static std::string formatValue(const Text& value);
    static std::string formatMoney(const Text& value, const std::string& withSymbol);
    static std::string formatDurationDHM(const Text& value);
    static std::string formatDurationHM(const Text& value);
    static std::string formatDurationYMD(const Text& value);
    std::string formatDate(const Text& value, const std::string& withDateFormat) const;
    static std::string formatWeekdays(const Text& value);
    // Feet and inches with the fraction as markup: 5’ 3 <super>1</super>/<sub>2</sub>”.
    static std::string formatFeetInch(const Text& value);
    static std::string formatInch(const Text& value);

private:
    void appendField(std::string& text, const PlistDict& entry, bool first) const;
    std::string valueLine(const PlistDict& entry, bool calculated) const;

    Library* library_;
};

} // namespace fb
