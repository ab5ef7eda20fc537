// The services a report needs to be laid out and written as PDF pages: Qt's
// fonts, images and PDF files, the library's resource folder and the credits
// of its images.
#pragma once

#include "core/richtext/RichTextPreview.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtImageLoader.h"
#include "platform/qt/QtTextMeasurer.h"

namespace fb {
class Library;
}

namespace fb::cli {

class ReportServices {
public:
    explicit ReportServices(Library* library);
    // Valid while this object lives.
    const RichTextServices& services() const { return services_; }

private:
    QtTextMeasurer measurer_;
    QtImageLoader images_;
    QtPdfWriterFactory pdfWriter_;
    RichTextServices services_;
};

} // namespace fb::cli
