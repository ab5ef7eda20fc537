// The topic screen's share product: the topic's visible fields as a PDF
// file in the temporary folder.
#pragma once

#include "core/richtext/RichTextPreview.h"

#include <string>

namespace fb {

class Topic;

class TopicExport {
public:
    // The services supply the fonts, images and PDF files the layout needs.
    TopicExport(Topic* topic, RichTextServices services);

    // The file the share sheet gets, named after the library and the topic
    // with letters and digits only.
    std::string exportURL() const;
    // The header and the report of the topic's share record. Answers the
    // number of pages written, 0 when the file could not be opened.
    int generatePDF(const std::string& path) const;
    // The markup generatePDF lays out.
    std::string pdfMarkup() const;

private:
    Topic* topic_;
    RichTextServices services_;
};

} // namespace fb
