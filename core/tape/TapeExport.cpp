/*
 * Turns a tape into PDF markup and writes it to a file in the temporary folder. pdfParts builds
 * the library and tape headers as the first part, then one part per saved topic, each closed by a
 * paragraph tag. pdfMarkup joins the parts into one string, and generatePDF hands them to the PDF
 * writer at a base font size of 12.
 */
#include "core/tape/TapeExport.h"

#include "core/base/DateFormatter.h"
#include "core/library/Library.h"
#include "core/tape/ExportFileName.h"
#include "core/tape/PlainTextMarkup.h"
#include "core/tape/ReportPdf.h"
#include "core/tape/TapeReport.h"

namespace fb {

namespace {
constexpr double kTapeBaseFontSize = 12;
constexpr const char* kMadeDatePattern = "MMMM d, yyyy";
}

TapeExport::TapeExport(Library* library, const Tape* tape, RichTextServices services)
    : library_(library), tape_(tape), services_(std::move(services))
{
}

std::string TapeExport::exportURL() const
{
    return exportPath(library_->environment().temporaryDir,
                      tapeExportFileName(library_->title.value_or(""), tape_->title.value_or("")));
}

std::vector<std::string> TapeExport::pdfParts() const
{
    std::vector<std::string> parts{reportHeader(*library_) + tapeHeader()};
    const TapeReport report(library_);
    for (std::size_t i = 0; i < tape_->savedTopicCount(); ++i) {
        std::string& markup = parts.emplace_back();
        report.generatePDFRichTextWithString(markup, *tape_->savedTopics, i);
        markup += "<p2>\n";
    }
    return parts;
}

std::string TapeExport::pdfMarkup() const
{
    std::string markup;
    for (const std::string& part : pdfParts())
        markup += part;
    return markup;
}

std::string TapeExport::tapeHeader() const
{
    // The title goes through plainTextMarkup so a '<' in it cannot open a tag.
    std::string markup = "<fs18><b>" + plainTextMarkup(tape_->title.value_or("")) + "</b></fs>";
    const DateFormatter* dates = library_->environment().dateFormatter;
    // The made line appears only when the tape has a date and the environment supplies a
    // formatter.
    if (const auto made = tape_->madeAt(); made && dates)
        markup += "<br1.2><fs13>Made " + plainTextMarkup(dates->format(*made, kMadeDatePattern)) + "</fs>";
    return markup + "<p>\n";
}

int TapeExport::generatePDF(const std::string& path) const
{
    return writeReportPdf(pdfParts(), kTapeBaseFontSize, path, services_);
}

} // namespace fb
