/*
 * Builds a PDF of one topic. pdfMarkup saves the topic's share state into a fresh record, wraps it
 * in a one-element list, and appends that record's TapeReport markup after the library's report
 * header. generatePDF lays that markup out at base font size 15. exportURL names the file after
 * the library title, empty when there is none, and the topic title.
 */
#include "core/tape/TopicExport.h"

#include "core/calc/Topic.h"
#include "core/library/Library.h"
#include "core/tape/ExportFileName.h"
#include "core/tape/ReportPdf.h"
#include "core/tape/TapeReport.h"

namespace fb {

namespace {
constexpr double kTopicBaseFontSize = 15;
}

TopicExport::TopicExport(Topic* topic, RichTextServices services) : topic_(topic), services_(std::move(services)) {}

std::string TopicExport::exportURL() const
{
    const Library& library = *topic_->library;
    return exportPath(library.environment().temporaryDir,
                      topicExportFileName(library.title.value_or(""), topic_->title));
}

std::string TopicExport::pdfMarkup() const
{
    DictRef shareRecord = PlistDict::make();
    topic_->saveShareState(*shareRecord);
    PlistArray records;
    records.append(shareRecord);
    std::string markup = reportHeader(*topic_->library);
    TapeReport(topic_->library).generatePDFRichTextWithString(markup, records, 0);
    return markup;
}

int TopicExport::generatePDF(const std::string& path) const
{
    return writeReportPdf(pdfMarkup(), kTopicBaseFontSize, path, services_);
}

} // namespace fb
