/*
 * Carries out the engine's canvas drawing with a QPainter. QtCanvas paints through whatever
 * painter it is given. QtPdfCanvas owns a file, a PDF writer at 72 units per inch and its own
 * painter, and begins a page on each beginPage. renderToImage paints a preview onto a white image
 * whose pixels are layout points.
 */
#include "platform/qt/QtCanvas.h"

#include "core/richtext/RichTextPreview.h"
#include "platform/qt/QtFonts.h"

#include <QFile>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace fb {
namespace {

QColor toQColor(const Color& c)
{
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

QRectF toQRect(const Rect& r)
{
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

} // namespace

void QtCanvas::fillRect(const Rect& rect, const Color& color)
{
    painter_->fillRect(toQRect(rect), toQColor(color));
}

void QtCanvas::strokeRect(const Rect& rect, const Color& color, double lineWidth)
{
    // save and restore keep this pen and the empty brush from staying on the painter for later
    // calls.
    painter_->save();
    QPen pen(toQColor(color));
    pen.setWidthF(lineWidth);
    // A miter join gives the rectangle square corners.
    pen.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(toQRect(rect));
    painter_->restore();
}

void QtCanvas::drawText(const std::string& text, const Point& topLeft, const TextFont& font, const Color& color)
{
    QFont qfont = toQFont(font);
    // Layouts are measured at 72 dpi; on a screen of another logical
    // resolution the same size in pixels needs another size in points.
    if (const int dpi = painter_->device()->logicalDpiY(); dpi > 0 && dpi != 72)
        qfont.setPointSizeF(qfont.pointSizeF() * 72.0 / dpi);
    painter_->setFont(qfont);
    painter_->setPen(toQColor(color));
    // Qt places text by its baseline, so the ascent moves the top-left point down: with y 10 and
    // ascent 12, the baseline lands at 22.
    const double ascent = QFontMetricsF(qfont, painter_->device()).ascent();
    painter_->drawText(QPointF(topLeft.x, topLeft.y + ascent), QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void QtCanvas::drawImage(const RichImage& image, const Rect& rect)
{
    auto found = images_.find(image.path);
    // Each path is loaded only once; an image that fails to load is stored as a null image, so it
    // is not tried again and is never drawn.
    if (found == images_.end())
        found = images_.emplace(image.path, QImage(QString::fromStdString(image.path))).first;
    if (!found->second.isNull())
        painter_->drawImage(toQRect(rect), found->second);
}

QtPdfCanvas::QtPdfCanvas(std::unique_ptr<QFile> file)
    : QtCanvas(nullptr), file_(std::move(file)), writer_(std::make_unique<QPdfWriter>(file_.get()))
{
    // The base is built with no painter and then pointed at the member painter, which stays
    // inactive until the first beginPage.
    painter_ = &pdfPainter_;
    writer_->setResolution(72);
    writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
}

QtPdfCanvas::~QtPdfCanvas()
{
    // Ending the painter finishes the document; a canvas that never began a page has nothing to
    // end.
    if (pdfPainter_.isActive())
        pdfPainter_.end();
}

void QtPdfCanvas::beginPage(const Size& size)
{
    // ExactMatch keeps the given size instead of rounding it to a standard paper size, and the
    // size is set before the page begins so that page takes it.
    writer_->setPageSize(QPageSize(QSizeF(size.width, size.height), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
    // Beginning the painter opens the first page; each later page needs newPage.
    if (!started_) {
        started_ = true;
        pdfPainter_.begin(writer_.get());
    } else {
        writer_->newPage();
    }
}

std::unique_ptr<Canvas> QtPdfWriterFactory::openPdf(const std::string& path) const
{
    auto file = std::make_unique<QFile>(QString::fromStdString(path));
    // Returns no canvas when the file cannot be opened for writing; Truncate drops any earlier
    // content.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    return std::make_unique<QtPdfCanvas>(std::move(file));
}

QImage renderToImage(RichTextPreview& view, const Size& size)
{
    // Pictures beyond Qt's limits stay within them.
    const auto pixels = [](double points) { return points >= 1 ? int(std::min(std::ceil(points), 32000.0)) : 1; };
    QImage image(pixels(size.width), pixels(size.height), QImage::Format_ARGB32_Premultiplied);
    // drawText reads this resolution through logicalDpiY to decide whether to rescale fonts.
    image.setDotsPerMeterX(kDotsPerMeter72);
    image.setDotsPerMeterY(kDotsPerMeter72);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QtCanvas canvas(&painter);
    view.drawRect(canvas, {{0, 0}, size});
    return image;
}

} // namespace fb
