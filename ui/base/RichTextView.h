// A widget that shows one formatted text: it lays the markup out in its own
// width, draws the layout, turns clicks on link areas into followed links
// and plays the movies of the text in place.
#pragma once

#include "core/richtext/RichTextPreview.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QMediaPlayer;
class QVideoWidget;

namespace fb {

class RichTextView : public QWidget {
    Q_OBJECT

public:
    RichTextView(RichTextServices services, QWidget* parent = nullptr);
    ~RichTextView() override;

    // Lays the markup out in the widget's current width and answers the
    // height it needs; the widget's height is left to the caller.
    float displayText(const std::string& markup, double baseFontSize, int inMode = InteractiveMode);
    RichTextPreview& preview() { return *preview_; }
    const RichTextPreview& preview() const { return *preview_; }

    // The width the text was last laid out in.
    double laidOutWidth() const { return laidOutWidth_; }
    // The cap height of the text's standard font.
    double capHeight() const;
    // The words of the text as last laid out, a line to a line.
    const QString& plainText() const { return plainText_; }
    // What lies at a point of the widget.
    const RichImage* imageAt(const QPoint& point) const;
    bool movieAt(const QPoint& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // A movie of the text with its player; the video shows only while the
    // movie plays, and a movie that failed once stays still.
    struct Movie {
        std::shared_ptr<MoviePlayer> source;
        QMediaPlayer* player = nullptr;
        QVideoWidget* video = nullptr;
        bool failed = false;
    };

    LinkButton* linkAt(const QPointF& point);
    // Players for the movies the layout placed.
    void syncMovies();
    void dropMovies();
    void toggleMovie(Movie& movie);

    std::unique_ptr<RichTextPreview> preview_;
    int pressedLink_ = -1;
    bool pressedMovie_ = false;
    double laidOutWidth_ = -1;
    // Kept with the layout: screens read it on every layout pass, and a
    // long passage has hundreds of lines.
    QString plainText_;
    std::vector<Movie> movies_;
};

} // namespace fb
