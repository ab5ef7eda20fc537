/*
 * Gives screens the shared platform pieces: the library's resource folder and paths in it, a
 * bundle of measuring, image and PDF services for formatted-text views, and the zoomed body text
 * size, which signals when the zoom changes.
 */
#include "ui/base/ScreenServices.h"

#include "core/library/Library.h"
#include "core/tape/ImageCredits.h"

#include <QApplication>
#include <QDir>
#include <QFont>

namespace fb {

ScreenServices::ScreenServices(Library* library, QObject* parent)
    : QObject(parent)
    , library_(library)
{
}

const std::string& ScreenServices::resourceDir() const
{
    return library_->environment().resourceDir;
}

QString ScreenServices::resourcePath(const std::string& name) const
{
    return QDir(QString::fromStdString(resourceDir())).filePath(QString::fromStdString(name));
}

RichTextServices ScreenServices::richTextServices(std::function<void(const std::string&)> goToLink) const
{
    RichTextServices services;
    // The bundle holds pointers to members of this object, so it must not outlive it.
    services.measurer = &measurer_;
    services.images = &images_;
    services.pdfWriter = &pdfWriter_;
    services.resourceDir = resourceDir();
    services.attribution = imageCredits(library_);
    services.goToLink = std::move(goToLink);
    return services;
}

double ScreenServices::bodyTextSize() const
{
    const double size = QApplication::font().pointSizeF();
    // Where the application font has no point size, 15 is used: zoom 1.2 then gives 18.
    return (size > 0 ? size : 15.0) * textZoom_;
}

void ScreenServices::setTextZoom(double zoom)
{
    // Setting the same zoom again emits nothing.
    if (zoom == textZoom_)
        return;
    textZoom_ = zoom;
    emit bodyTextSizeChanged();
}

} // namespace fb
