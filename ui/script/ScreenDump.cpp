#include "ui/script/ScreenDump.h"

#include "ui/base/AccessibleItem.h"
#include "ui/base/AlertView.h"
#include "ui/shell/CalcLibraryController.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QMetaEnum>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace fb {
namespace {

QJsonValue orNull(const std::optional<std::string>& text)
{
    return text ? QJsonValue(QString::fromStdString(*text)) : QJsonValue();
}

QJsonArray stateNames(const QAccessible::State& state)
{
    QJsonArray names;
    if (state.checked)
        names.append("checked");
    if (state.disabled)
        names.append("disabled");
    if (state.focused)
        names.append("focused");
    if (state.selected)
        names.append("selected");
    return names;
}

QString roleName(QAccessible::Role role)
{
    const char* key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
    return key ? QString::fromLatin1(key) : QString::number(int(role));
}

QJsonObject element(QAccessibleInterface* element, QWidget* window)
{
    const QRect rect = windowRect(element, window);
    return {
        {"object", accessibleObjectName(element)},
        {"class", accessibleClassName(element)},
        {"role", roleName(element->role())},
        {"name", element->text(QAccessible::Name)},
        {"value", element->text(QAccessible::Value)},
        {"rect", QJsonArray{rect.x(), rect.y(), rect.width(), rect.height()}},
        {"states", stateNames(element->state())},
        {"font", std::round(accessibleFontSize(element) * 100) / 100},
    };
}

// Depth first, parents before their children; an invisible element hides
// its whole subtree.
void addElements(QAccessibleInterface* parent, std::vector<QAccessibleInterface*>& elements)
{
    for (int i = 0, count = parent->childCount(); i < count; ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (!child || !child->isValid() || child->state().invisible)
            continue;
        elements.push_back(child);
        addElements(child, elements);
    }
}

// The widget that shows an element: its own, or the nearest that holds it.
QWidget* shownBy(QAccessibleInterface* element)
{
    for (QAccessibleInterface* e = element; e; e = e->parent())
        if (e->object() && e->object()->isWidgetType())
            return static_cast<QWidget*>(e->object());
    return nullptr;
}

// The layers of a window are the widgets of the window and of the view
// that fills it: the page, the navigation panel's cover over it, an overlay,
// an alert. A layer stacked above the one holding the element covers the
// element's visible part; layers that let the mouse through cover nothing.
bool coveredInWindow(QAccessibleInterface* element, const QRect& shown)
{
    for (QWidget* w = shownBy(element); w && !w->isWindow(); w = w->parentWidget()) {
        const QWidget* holder = w->parentWidget();
        if (!holder->isWindow() && !holder->parentWidget()->isWindow())
            continue;
        const QObjectList& siblings = holder->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (!above || above->isWindow() || !above->isVisible()
                || above->testAttribute(Qt::WA_TransparentForMouseEvents))
                continue;
            if (QRect(above->mapToGlobal(QPoint()), above->size()).contains(shown))
                return true;
        }
    }
    return false;
}

QJsonValue alert(const AlertView* view)
{
    if (!view)
        return {};
    return QJsonObject{
        {"title", view->title()},
        {"message", view->message()},
        {"buttons", QJsonArray::fromStringList(view->buttonTitles())},
    };
}

// The root's own alert, or one that a screen shows over the window itself
// (the map's, a keypad's).
const AlertView* shownAlert(const CalcLibraryController& root)
{
    if (const AlertView* own = root.alert())
        return own;
    for (const AlertView* view : root.window()->findChildren<AlertView*>())
        if (view->isVisible())
            return view;
    return nullptr;
}

QJsonObject screenState(const CalcLibraryController& root)
{
    return {
        {"overlay", orNull(root.overlayName())},
        {"navigationOpen", root.navDisplayed()},
        {"topicId", QString::fromStdString(root.currentTopicId)},
        {"activeField", orNull(root.activeFieldId())},
        {"alert", alert(shownAlert(root))},
    };
}

} // namespace

std::vector<QWidget*> shownPopups(QWidget* window)
{
    std::vector<QWidget*> popups;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = top->windowType();
        if (top != window && top->isVisible() && (type == Qt::Popup || type == Qt::Dialog || type == Qt::Sheet))
            popups.push_back(top);
    }
    // The active popup or modal dialog is the frontmost.
    QWidget* front = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                       : QApplication::activeModalWidget();
    std::stable_partition(popups.begin(), popups.end(), [front](QWidget* w) { return w != front; });
    return popups;
}

std::vector<QAccessibleInterface*> visibleElements(QWidget* window)
{
    std::vector<QAccessibleInterface*> elements;
    std::vector<QWidget*> windows{window};
    for (QWidget* popup : shownPopups(window))
        windows.push_back(popup);
    for (auto shown = windows.begin(); shown != windows.end(); ++shown) {
        QAccessibleInterface* top = QAccessible::queryAccessibleInterface(*shown);
        if (!top)
            continue;
        std::vector<QAccessibleInterface*> own{top};
        addElements(top, own);
        // What an overlay of the window or a popup in front covers is not
        // on the screen. An element is covered when the part of it inside
        // its window is.
        const QRect frame(QPoint((*shown)->mapToGlobal(QPoint())), (*shown)->size());
        std::erase_if(own, [&](QAccessibleInterface* e) {
            const QRect part = e->rect() & frame;
            if (e == top || part.isEmpty())
                return false;
            return coveredInWindow(e, part) || std::any_of(shown + 1, windows.end(), [&](QWidget* front) {
                       return QRect(front->mapToGlobal(QPoint()), front->size()).contains(part);
                   });
        });
        // As a screen reader follows them: top to bottom, then left to
        // right; an element and the parts it holds that start where it
        // starts keep their order, the element first.
        std::stable_sort(own.begin() + 1, own.end(), [](QAccessibleInterface* a, QAccessibleInterface* b) {
            const QRect ra = a->rect(), rb = b->rect();
            return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
        });
        elements.insert(elements.end(), own.begin(), own.end());
    }
    return elements;
}

QRect windowRect(QAccessibleInterface* element, QWidget* window)
{
    return element->rect().translated(-window->mapToGlobal(QPoint(0, 0)));
}

QJsonObject screenDump(QWidget* window, const CalcLibraryController& root)
{
    QJsonArray elements;
    for (QAccessibleInterface* e : visibleElements(window))
        elements.append(element(e, window));
    return {
        {"size", QJsonArray{window->width(), window->height()}},
        {"screen", screenState(root)},
        {"elements", elements},
    };
}

} // namespace fb
