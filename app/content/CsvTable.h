// A table of the library database written as a CSV file (tables/NAME.csv).
//
// The first row names the columns; a name may carry a type after a colon
// (diameter:REAL) from TEXT, INTEGER, REAL and NUMERIC, TEXT being the
// default. Fields follow RFC 4180: separated by commas, optionally quoted
// with double quotes, a doubled quote standing for one, and quoted fields
// may hold commas and line breaks.
#pragma once

#include "app/content/Diagnostic.h"

#include <string>
#include <vector>

namespace fb::content {

struct CsvColumn {
    std::string name;
    std::string type; // TEXT, INTEGER, REAL or NUMERIC
};

struct CsvTable {
    std::string name; // the table name: the file name without .csv
    std::vector<CsvColumn> columns;
    std::vector<std::vector<std::string>> rows; // each as long as columns
};

// Parses the text of fileName (used for the places of errors), appending
// any problem to errors.
CsvTable parseCsvTable(const std::string& name, const std::string& text, const std::string& fileName,
                       Diagnostics& errors);

// True for names SQL takes without quoting: a letter or "_", then letters,
// digits and "_".
bool isPlainIdentifier(const std::string& name);

} // namespace fb::content
