#include "ui/base/AlertView.h"

#include "ui/base/UiFonts.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace fb {
namespace {

constexpr int kPanelWidth = 270;
constexpr int kButtonHeight = 44;
// Room a title keeps from the edges of its button.
constexpr int kButtonPadding = 8;

} // namespace

AlertView::AlertView(QWidget* window, const QString& title, const QString& message, std::vector<Button> buttons)
    : QWidget(window)
    , title_(title)
    , message_(message)
    , buttons_(std::move(buttons))
    , panel_(new QWidget(this))
    , titleLabel_(new QLabel(title, panel_))
    , messageLabel_(new QLabel(message, panel_))
{
    setObjectName("alert");
    setAccessibleName(title);
    setAccessibleDescription(message);
    panel_->setObjectName("alertPanel");
    panel_->setAutoFillBackground(true);
    QPalette palette = panel_->palette();
    palette.setColor(QPalette::Window, QColor(245, 245, 245));
    panel_->setPalette(palette);
    titleLabel_->setObjectName("alertTitle");
    titleLabel_->setFont(systemFont(17, true));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setWordWrap(true);
    messageLabel_->setObjectName("alertMessage");
    messageLabel_->setFont(systemFont(13));
    messageLabel_->setAlignment(Qt::AlignCenter);
    messageLabel_->setWordWrap(true);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        auto* view = new QPushButton(buttons_[i].title, panel_);
        view->setObjectName("alertButton");
        view->setFont(systemFont(17, buttons_[i].cancel));
        view->setFlat(true);
        view->setStyleSheet("QPushButton { color: rgb(0, 122, 255); border-top: 1px solid rgb(200, 200, 200); }");
        connect(view, &QPushButton::clicked, this, [this, i] { press(i); });
        buttonViews_.push_back(view);
    }
    window->installEventFilter(this);
    // Keys meant for the window under the alert come here first (see eventFilter).
    qApp->installEventFilter(this);
    setGeometry(window->rect());
    layoutPanel();
    show();
    raise();
    setFocus();
}

QStringList AlertView::buttonTitles() const
{
    QStringList titles;
    for (const Button& b : buttons_)
        titles.append(b.title);
    return titles;
}

QPushButton* AlertView::button(const QString& title) const
{
    for (QPushButton* view : buttonViews_)
        if (view->text() == title)
            return view;
    return nullptr;
}

void AlertView::cancel()
{
    if (buttons_.empty()) {
        hide();
        deleteLater();
        emit closed();
        return;
    }
    auto it = std::find_if(buttons_.begin(), buttons_.end(), [](const Button& b) { return b.cancel; });
    press(it == buttons_.end() ? buttons_.size() - 1 : std::size_t(it - buttons_.begin()));
}

void AlertView::press(std::size_t index)
{
    // The action may open another alert or drop what made this one: close first.
    std::function<void()> action = buttons_[index].action;
    hide();
    deleteLater();
    emit closed();
    if (action)
        action();
}

void AlertView::layoutPanel()
{
    const int width = std::min(kPanelWidth, std::max(100, this->width() - 40));
    const int inner = width - 32;
    const int titleHeight = titleLabel_->heightForWidth(inner);
    const int messageHeight = message_.isEmpty() ? 0 : messageLabel_->heightForWidth(inner);
    // Two buttons stand side by side when both titles fit their half;
    // otherwise, and for more than two, they stand one above the other,
    // so that no title is ever cut.
    const auto fitsHalf = [width](const QPushButton* view) {
        return view->fontMetrics().horizontalAdvance(view->text()) + 2 * kButtonPadding <= width / 2;
    };
    const bool sideBySide = buttons_.size() == 2 && std::all_of(buttonViews_.begin(), buttonViews_.end(), fitsHalf);
    const int rows = sideBySide ? 1 : int(buttons_.size());
    int y = 20;
    titleLabel_->setGeometry(16, y, inner, titleHeight);
    y += titleHeight + 4;
    messageLabel_->setGeometry(16, y, inner, messageHeight);
    y += messageHeight + 20;
    for (std::size_t i = 0; i < buttonViews_.size(); ++i) {
        if (sideBySide)
            buttonViews_[i]->setGeometry(int(i) * width / 2, y, width / 2, kButtonHeight);
        else
            buttonViews_[i]->setGeometry(0, y + int(i) * kButtonHeight, width, kButtonHeight);
    }
    const int height = y + rows * kButtonHeight;
    panel_->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

bool AlertView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        layoutPanel();
        return false;
    }
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!key || !isVisible() || !receiver || receiver->window() != window())
        return false;
    // The alert is modal: whatever holds the focus under it (an active
    // field, a search field), the window's shortcuts and the widgets
    // under it get no keys, and Esc is this alert's cancel button.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cancel();
        return true;
    }
    // The alert's own buttons still take Space and Return.
    return receiver != this && !isAncestorOf(receiver);
}

void AlertView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 100));
}

} // namespace fb
