/*
 * Turns CSV text into a CsvTable in two steps: splitRecords cuts the text into records of fields,
 * each remembering the line it starts on, and parseCsvTable reads the first record as the header
 * (through parseColumn) and keeps only rows with as many fields as there are columns. Every
 * problem is appended to the caller's Diagnostics with a "file:line" place, and parsing goes on
 * past it, so one call reports all of a file's problems.
 */
#include "app/content/CsvTable.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace fb::content {
namespace {

// One row of the file before it is matched to the header.
struct CsvRecord {
    std::vector<std::string> fields;
    int line = 0; // where the record starts, from 1
};

// Splits the text into records; an unterminated quote is reported at the
// line where the quoted field started.
std::vector<CsvRecord> splitRecords(const std::string& text, const std::string& fileName, Diagnostics& errors)
{
    std::vector<CsvRecord> records;
    CsvRecord record;
    std::string field;
    // fieldStarted tells a quote that opens a field from one inside unquoted text, which is kept
    // as an ordinary character.
    bool quoted = false, fieldStarted = false;
    // line counts line breaks seen so far, including those inside quoted fields, so later records
    // keep their true line numbers.
    int line = 1, quoteLine = 0;
    record.line = 1;

    auto endField = [&] {
        record.fields.push_back(field);
        field.clear();
        fieldStarted = false;
    };
    auto endRecord = [&](int nextLine) {
        // A line with nothing on it is not a record.
        if (!(record.fields.size() == 1 && record.fields[0].empty()))
            records.push_back(record);
        record = CsvRecord{};
        record.line = nextLine;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote; a single quote ends the quoting,
            // and characters after it still join the same field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n')
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == '"' && !fieldStarted) {
            quoted = fieldStarted = true;
            quoteLine = line;
        } else if (c == ',') {
            endField();
        } else if (c == '\n' || c == '\r') {
            // CRLF counts as one line break and a lone CR also ends a record.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endField();
            endRecord(++line);
        } else {
            fieldStarted = true;
            field += c;
        }
    }
    // An unclosed quote drops the last record entirely; otherwise a last line without a final line
    // break is flushed, while text ending in a line break adds nothing more.
    if (quoted)
        errors.push_back({fileName + ":" + std::to_string(quoteLine), "a quoted field is not closed"});
    else if (fieldStarted || !record.fields.empty()) {
        endField();
        endRecord(line);
    }
    return records;
}

CsvColumn parseColumn(const std::string& header, const std::string& place, Diagnostics& errors)
{
    // Without a colon the whole header is the name and the type stays TEXT.
    CsvColumn column{header, "TEXT"};
    if (auto colon = header.find(':'); colon != std::string::npos) {
        column.name = header.substr(0, colon);
        column.type = header.substr(colon + 1);
        // The type is upper-cased, so "real" is accepted; an unknown type is reported but still
        // kept in the column.
        std::transform(column.type.begin(), column.type.end(), column.type.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        if (column.type != "TEXT" && column.type != "INTEGER" && column.type != "REAL" && column.type != "NUMERIC")
            errors.push_back({place, "unknown column type " + column.type + " of column " + column.name});
    }
    // The name is checked after the type is cut off, so "diameter:REAL" checks "diameter".
    if (!isPlainIdentifier(column.name))
        errors.push_back({place, "the column name \"" + column.name + "\" is not a plain name"});
    return column;
}

} // namespace

bool isPlainIdentifier(const std::string& name)
{
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

CsvTable parseCsvTable(const std::string& name, const std::string& text, const std::string& fileName,
                       Diagnostics& errors)
{
    CsvTable table;
    table.name = name;
    // Spreadsheets often save UTF-8 text behind a byte order mark.
    const std::string_view bom = "\xEF\xBB\xBF";
    // The byte order mark is removed before splitting so it does not become part of the first
    // column name.
    auto records = splitRecords(text.starts_with(bom) ? text.substr(bom.size()) : text, fileName, errors);
    if (records.empty()) {
        errors.push_back({fileName, "the table has no header row"});
        return table;
    }
    const std::string headerPlace = fileName + ":" + std::to_string(records[0].line);
    for (const auto& header : records[0].fields)
        table.columns.push_back(parseColumn(header, headerPlace, errors));
    for (std::size_t r = 1; r < records.size(); ++r) {
        auto& fields = records[r].fields;
        // A row with the wrong number of fields is reported with its starting line and left out of
        // the table.
        if (fields.size() != table.columns.size()) {
            errors.push_back({fileName + ":" + std::to_string(records[r].line),
                              "the row has " + std::to_string(fields.size()) + " fields, the header " +
                                  std::to_string(table.columns.size())});
            continue;
        }
        // The fields are moved out of the record, which is not used again.
        table.rows.push_back(std::move(fields));
    }
    return table;
}

} // namespace fb::content
