// An alert inside the window: a title, a message and a row of buttons on a
// panel over a dimmed window. It is a child of the window, not a separate
// window, so that it moves and is painted with it; a button (or Esc, which
// is the cancel button) closes it and then runs its action. While it shows,
// the window under it takes no keys, wherever the focus is.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace fb {

class AlertView : public QWidget {
    Q_OBJECT

public:
    struct Button {
        QString title;
        std::function<void()> action;
        bool cancel = false;
    };

    // Shown at once over the whole of the window; the window owns it.
    AlertView(QWidget* window, const QString& title, const QString& message, std::vector<Button> buttons);

    QString title() const { return title_; }
    QString message() const { return message_; }
    QStringList buttonTitles() const;
    QPushButton* button(const QString& title) const;
    // Closes the alert as its cancel button would (the last button when none is marked).
    void cancel();

signals:
    // The alert went away; it is dropped once control returns to the event loop.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutPanel();
    void press(std::size_t index);

    QString title_, message_;
    std::vector<Button> buttons_;
    QWidget* panel_;
    QLabel* titleLabel_;
    QLabel* messageLabel_;
    std::vector<QPushButton*> buttonViews_;
};

} // namespace fb
