// The tape list's share product: the whole tape as a PDF file in the
// temporary folder.
#pragma once

#include "core/richtext/RichTextPreview.h"

#include <string>
#include <vector>

namespace fb {

class Library;
class Tape;

class TapeExport {
public:
    // The services supply the fonts, images and PDF files the layout needs.
    TapeExport(Library* library, const Tape* tape, RichTextServices services);

    // The file the share sheet gets: "Library - Tape.pdf" in the temporary folder.
    std::string exportURL() const;
    // The header, then every record's report in tape order, each record
    // whole on a page where it fits. Answers the number of pages written, 0
    // when the file could not be opened.
    int generatePDF(const std::string& path) const;
    // The markup generatePDF lays out: the header and the records' reports.
    std::vector<std::string> pdfParts() const;
    std::string pdfMarkup() const;
    // Under the report header: the tape's title and the day it was made.
    std::string tapeHeader() const;

private:
    Library* library_;
    const Tape* tape_;
    RichTextServices services_;
};

} // namespace fb
