#include "app/fieldbook/WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <charconv>
#include <string>

namespace fb {

namespace {

const char* const frameKey = "lastWindow";
// The window of a first start on a desktop, before the user has sized one.
constexpr QSize firstSize(1024, 768);
// The scripted mode's bound too: a corrupt state file cannot make a window
// that exhausts memory.
constexpr int largestSide = 8192;

std::optional<int> readInt(const PlistDict& dict, const std::string& key)
{
    const auto text = dict.getString(key);
    if (!text)
        return std::nullopt;
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

int overlapArea(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : common.width() * common.height();
}

} // namespace

std::optional<WindowFrame> readWindowFrame(const PlistDict& state)
{
    const DictRef stored = state.getDict(frameKey);
    if (!stored)
        return std::nullopt;
    const auto x = readInt(*stored, "x");
    const auto y = readInt(*stored, "y");
    const auto width = readInt(*stored, "width");
    const auto height = readInt(*stored, "height");
    if (!x || !y || !width || !height)
        return std::nullopt;
    const auto sideFits = [](int side) { return side >= 1 && side <= largestSide; };
    if (!sideFits(*width) || !sideFits(*height))
        return std::nullopt;
    // Far-off positions say as little as garbage, and x + width must not overflow.
    const auto placeFits = [](int place) { return place >= -largestSide * 4 && place <= largestSide * 4; };
    if (!placeFits(*x) || !placeFits(*y))
        return std::nullopt;
    return WindowFrame{QRect(*x, *y, *width, *height), stored->stringOr("maximized", "NO") == "YES"};
}

void writeWindowFrame(PlistDict& state, const WindowFrame& frame)
{
    const DictRef stored = PlistDict::make();
    stored->set("x", std::to_string(frame.rect.x()));
    stored->set("y", std::to_string(frame.rect.y()));
    stored->set("width", std::to_string(frame.rect.width()));
    stored->set("height", std::to_string(frame.rect.height()));
    stored->set("maximized", frame.maximized ? "YES" : "NO");
    state.set(frameKey, stored);
}

QRect fitFrameToScreens(const QRect& frame, const QList<QRect>& availableScreens)
{
    if (availableScreens.isEmpty())
        return frame;
    const auto most = std::max_element(availableScreens.begin(), availableScreens.end(),
        [&frame](const QRect& a, const QRect& b) { return overlapArea(frame, a) < overlapArea(frame, b); });
    const QRect screen = overlapArea(frame, *most) > 0 ? *most : availableScreens.front();
    const QSize size = frame.size().boundedTo(screen.size());
    const int x = std::clamp(frame.x(), screen.left(), screen.left() + screen.width() - size.width());
    const int y = std::clamp(frame.y(), screen.top(), screen.top() + screen.height() - size.height());
    return QRect(QPoint(x, y), size);
}

void restoreWindowFrame(QWidget& window, const PlistDict& state)
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const auto frame = readWindowFrame(state);
    if (!frame) {
        // Placing a first window is the window manager's part.
        const QRect fitted = fitFrameToScreens(QRect(QPoint(), firstSize), screens);
        window.resize(fitted.size());
        return;
    }
    window.setGeometry(fitFrameToScreens(frame->rect, screens));
    if (frame->maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void storeWindowFrame(const QWidget& window, PlistDict& state)
{
    // A window that never had a normal frame (shown maximized on a desktop
    // that reports none) keeps what was stored before.
    const QRect normal = window.normalGeometry();
    if (normal.isEmpty())
        return;
    writeWindowFrame(state, {normal, window.isMaximized()});
}

} // namespace fb
