// A picture scaled to fit inside the view with its proportions kept.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace fb {

class ImageView : public QWidget {
    Q_OBJECT

public:
    explicit ImageView(QWidget* parent = nullptr);

    void setImage(const QPixmap& image);
    const QPixmap& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap image_;
};

} // namespace fb
