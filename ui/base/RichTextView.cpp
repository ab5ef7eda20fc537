#include "ui/base/RichTextView.h"

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtFonts.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QUrl>
#include <QVideoWidget>

#include <algorithm>

namespace fb {
namespace {

// Appends the words of the block to text: a line of the layout to a line of
// text, its words spaced as the layout spaced them (a word carries the space
// before it), so that a fraction's 1, / and 2 read "1/2"; lines without
// words are left out.
void collectWords(const TextBlock& block, QString& text)
{
    for (const auto& child : block.blocks()) {
        const auto* line = std::get_if<std::unique_ptr<TextLine>>(&child);
        if (!line) {
            collectWords(*std::get<std::unique_ptr<TextBlock>>(child), text);
            continue;
        }
        QString lineText;
        for (const TextToken& token : (*line)->tokens()) {
            if (token.command != TokenKind::Word)
                continue;
            lineText += QString::fromStdString(token.string);
        }
        lineText = lineText.trimmed();
        if (lineText.isEmpty())
            continue;
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += lineText;
    }
}

constexpr int kGlyphOverhang = 8;

QRect toQRect(const Rect& rect)
{
    return QRectF(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height).toAlignedRect();
}

// A movie that is not playing shows a play sign in its middle; one whose
// file is missing shows it greyed.
void drawPlaySign(QPainter& painter, const QRect& frame, bool missing)
{
    const double radius = std::min(24.0, std::min(frame.width(), frame.height()) / 4.0);
    if (radius < 4)
        return;
    const QPointF centre = QRectF(frame).center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 120));
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(missing ? QColor(160, 160, 160) : QColor(Qt::white));
    const double r = radius * 0.5;
    painter.drawPolygon(QPolygonF{centre + QPointF(-0.6 * r, -r), centre + QPointF(-0.6 * r, r),
                                  centre + QPointF(1.1 * r, 0)});
}

} // namespace

RichTextView::RichTextView(RichTextServices services, QWidget* parent)
    : QWidget(parent)
    , preview_(std::make_unique<RichTextPreview>(std::move(services), Rect{{0, 0}, {double(width()), double(height())}}))
{
    setMouseTracking(true);
}

RichTextView::~RichTextView()
{
    dropMovies();
    preview_->cleanup();
}

float RichTextView::displayText(const std::string& markup, double baseFontSize, int inMode)
{
    pressedLink_ = -1;
    pressedMovie_ = false;
    dropMovies();
    preview_->setFrame({{0, 0}, {double(width()), double(height())}});
    laidOutWidth_ = width();
    const float height = preview_->displayText(markup, baseFontSize, inMode);
    plainText_.clear();
    // An empty text lays nothing out and leaves the last layout in place;
    // it reads as nothing all the same.
    const TextBlock* top = markup.empty() ? nullptr : preview_->topBlock();
    if (top)
        collectWords(*top, plainText_);
    setAccessibleName(plainText_);
    update();
    return height;
}

double RichTextView::capHeight() const
{
    return metricsFor(toQFont(preview_->stdFont())).capHeight();
}

const RichImage* RichTextView::imageAt(const QPoint& point) const
{
    return preview_->imageContainsPoint({double(point.x()), double(point.y())});
}

bool RichTextView::movieAt(const QPoint& point) const
{
    return preview_->movieContainsPoint({double(point.x()), double(point.y())}) != nullptr;
}

void RichTextView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QtCanvas canvas(&painter);
    // A long passage (a 360-month table) repaints only the rows in view. The
    // margin takes in glyphs that overhang their line box (italics, accents).
    const QRect dirty = event->rect().adjusted(0, -kGlyphOverhang, 0, kGlyphOverhang);
    preview_->drawRect(canvas, {{double(dirty.x()), double(dirty.y())}, {double(dirty.width()), double(dirty.height())}});
    for (const auto& source : preview_->moviePlayers())
        drawPlaySign(painter, toQRect(source->frame), !source->path);
    // The layout placed the movies; their players follow once painting is over.
    if (preview_->moviePlayers().size() != movies_.size())
        QMetaObject::invokeMethod(this, &RichTextView::syncMovies, Qt::QueuedConnection);
}

void RichTextView::resizeEvent(QResizeEvent*)
{
    Rect frame = preview_->frame();
    frame.size = {double(width()), double(height())};
    preview_->setFrame(frame);
}

void RichTextView::syncMovies()
{
    const auto& sources = preview_->moviePlayers();
    if (sources.size() == movies_.size())
        return;
    dropMovies();
    for (const auto& source : sources) {
        Movie movie;
        movie.source = source;
        movie.failed = !source->path;
        movies_.push_back(std::move(movie));
    }
}

void RichTextView::dropMovies()
{
    for (Movie& movie : movies_) {
        if (movie.player)
            movie.player->stop();
        delete movie.player;
        delete movie.video;
    }
    movies_.clear();
}

void RichTextView::toggleMovie(Movie& movie)
{
    if (movie.failed)
        return;
    if (!movie.player) {
        // Qt 6.4's GStreamer backend crashes where GStreamer lacks its base
        // plugins; the FFmpeg one carries its own decoders. A backend the
        // user chose stays.
        if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        movie.video = new QVideoWidget(this);
        movie.video->setGeometry(toQRect(movie.source->frame));
        movie.player = new QMediaPlayer(this);
        movie.player->setAudioOutput(new QAudioOutput(movie.player));
        movie.player->setVideoOutput(movie.video);
        QVideoWidget* video = movie.video;
        QMediaPlayer* player = movie.player;
        // A movie that cannot play leaves the text as drawn and is not tried again.
        connect(player, &QMediaPlayer::errorOccurred, this, [this, player, video] {
            video->hide();
            for (Movie& m : movies_)
                if (m.player == player)
                    m.failed = true;
            QMetaObject::invokeMethod(player, &QMediaPlayer::stop, Qt::QueuedConnection);
        });
        connect(player, &QMediaPlayer::mediaStatusChanged, video, [video](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia)
                video->hide();
        });
        player->setSource(QUrl::fromLocalFile(QString::fromStdString(*movie.source->path)));
    }
    if (movie.player->playbackState() == QMediaPlayer::PlayingState) {
        movie.player->pause();
        return;
    }
    movie.video->show();
    movie.player->play();
}

LinkButton* RichTextView::linkAt(const QPointF& point)
{
    for (auto& button : preview_->linkButtons())
        if (button.frame.contains({point.x(), point.y()}))
            return &button;
    return nullptr;
}

void RichTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && movieAt(event->position().toPoint())) {
        pressedMovie_ = true;
        return;
    }
    LinkButton* button = linkAt(event->position());
    if (!button) {
        event->ignore();
        return;
    }
    preview_->buttonTouchDown(*button);
    pressedLink_ = int(button - preview_->linkButtons().data());
    update();
}

void RichTextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressedMovie_) {
        pressedMovie_ = false;
        syncMovies();
        const Point p{event->position().x(), event->position().y()};
        for (Movie& movie : movies_)
            if (movie.source->frame.contains(p))
                toggleMovie(movie);
        return;
    }
    auto& buttons = preview_->linkButtons();
    if (pressedLink_ < 0 || pressedLink_ >= int(buttons.size())) {
        event->ignore();
        return;
    }
    // Following a link may replace the topic and with it this view: take
    // what is needed before the call.
    LinkButton& button = buttons[std::size_t(pressedLink_)];
    pressedLink_ = -1;
    if (linkAt(event->position()) == &button)
        preview_->buttonTouchUp(button);
    else
        preview_->buttonTouchCancel(button);
    update();
}

void RichTextView::mouseMoveEvent(QMouseEvent* event)
{
    const bool tappable = linkAt(event->position()) || movieAt(event->position().toPoint());
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    event->ignore();
}

} // namespace fb
