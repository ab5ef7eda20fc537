// What every screen needs from the platform: text measurement, images and
// PDF files for the formatted-text views, the resource folder, and P, the
// body text size that every font of the screens is a factor of.
#pragma once

#include "core/richtext/RichTextPreview.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtImageLoader.h"
#include "platform/qt/QtTextMeasurer.h"

#include <QObject>

#include <functional>
#include <string>

namespace fb {

class Library;

class ScreenServices : public QObject {
    Q_OBJECT

public:
    explicit ScreenServices(Library* library, QObject* parent = nullptr);

    Library* library() const { return library_; }
    const std::string& resourceDir() const;
    // The path of a picture in the resources ("Icon-Nav.png").
    QString resourcePath(const std::string& name) const;

    // Services for a formatted-text view whose links go to goToLink.
    RichTextServices richTextServices(std::function<void(const std::string&)> goToLink) const;

    // P: the application font's point size (15 where the desktop sets none)
    // times the user's text zoom.
    double bodyTextSize() const;
    double textZoom() const { return textZoom_; }
    void setTextZoom(double zoom);

signals:
    // P changed: the text-size-change notice of the screens.
    void bodyTextSizeChanged();

private:
    Library* library_;
    QtTextMeasurer measurer_;
    QtImageLoader images_;
    QtPdfWriterFactory pdfWriter_;
    double textZoom_ = 1.0;
};

} // namespace fb
