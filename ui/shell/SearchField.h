// The header's one-line search field. It reports the start and end of
// editing as the header needs them (the keyboard coming and going), and
// hands the keys that belong to the lists under it to the header.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QPixmap>

namespace fb {

class SearchField : public QLineEdit {
    Q_OBJECT

public:
    // background: the picture of the white field, stretched with 10-point caps.
    SearchField(const QColor& barColor, const QPixmap& background, QWidget* parent = nullptr);

signals:
    void editingBegan();
    void editingEnded();
    // Return: the search button of the keyboard.
    void searchPressed();
    void escapePressed();
    // Up and Down, which move in the completion list while typing.
    void listKeyPressed(QKeyEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QColor barColor_;
    QPixmap background_;
};

} // namespace fb
