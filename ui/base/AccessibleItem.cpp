/*
 * Gives widgets that derive from AccessibleItemSource an accessible interface whose children are
 * their child widgets followed by one element per drawn part. The first AccessibleItemSource
 * constructed installs a factory that builds an ItemsWidgetInterface for such widgets. That
 * interface creates and registers an ItemInterface for each index on demand, and each
 * ItemInterface asks the widget for its items again on every query. The free functions at the end
 * read the object name, class name and font size either from a drawn part or from the element's
 * object.
 */
#include "ui/base/AccessibleItem.h"

#include "ui/base/UiFonts.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace fb {
namespace {

// A null widget or one that is not an item source yields an empty list, so it is treated as having
// no drawn parts.
std::vector<AccessibleItem> itemsOf(const QWidget* widget)
{
    const auto* source = dynamic_cast<const AccessibleItemSource*>(widget);
    return source ? source->accessibleItems() : std::vector<AccessibleItem>{};
}

// One drawn part, found again by its index among the widget's parts each
// time it is asked, so it always answers what the widget shows now.
class ItemInterface : public QAccessibleInterface {
public:
    ItemInterface(QWidget* widget, int index)
        : widget_(widget)
        , index_(index)
    {
    }

    // Re-reads the whole list on every call and picks its own index. It is empty once the widget
    // is destroyed, because the QPointer clears, or once the list has shrunk below the index, such
    // as index 3 with two items.
    std::optional<AccessibleItem> item() const
    {
        if (!widget_)
            return std::nullopt;
        auto items = itemsOf(widget_);
        if (index_ >= int(items.size()))
            return std::nullopt;
        return std::move(items[std::size_t(index_)]);
    }

    // The element stays registered when its part goes away and only reports invalid until the
    // widget shows that many parts again.
    bool isValid() const override { return item().has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(widget_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        const auto it = item();
        if (!it)
            return {};
        // Only Name and Value carry text; every other kind, such as Description, is empty.
        return t == QAccessible::Name ? it->name : t == QAccessible::Value ? it->value : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const auto it = item();
        if (!it)
            return {};
        // The item's rect is in widget coordinates, so it is rounded out to whole pixels and its
        // top-left is mapped to the screen. For example, local (10.5, 4) in a widget whose origin
        // is at (100, 200) on screen becomes top-left (110, 204).
        const QRect local = it->rect.toAlignedRect();
        return QRect(widget_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override
    {
        const auto it = item();
        return it ? it->role : QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        const auto it = item();
        QAccessible::State s = it ? it->state : QAccessible::State();
        // Marked invisible whenever the widget is gone or hidden, on top of whatever state the
        // part itself reports.
        if (!widget_ || !widget_->isVisible())
            s.invisible = true;
        return s;
    }

private:
    QPointer<QWidget> widget_;
    int index_;
};

// A widget with drawn parts: its child widgets, then one element per part.
class ItemsWidgetInterface : public QAccessibleWidget {
public:
    explicit ItemsWidgetInterface(QWidget* widget)
        : QAccessibleWidget(widget)
    {
    }
    // The parts' interfaces are held in Qt's cache by id, so deleting them here ends their life
    // together with this interface.
    ~ItemsWidgetInterface() override
    {
        for (QAccessible::Id id : itemIds_)
            QAccessible::deleteAccessibleInterface(id);
    }

    // Child widgets come first, so drawn part i sits at the number of child widgets plus i.
    int childCount() const override { return QAccessibleWidget::childCount() + int(itemsOf(widget()).size()); }

    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const int item = index - widgets;
        if (item >= int(itemsOf(widget()).size()))
            return nullptr;
        // Parts are made once per index and kept, owned by Qt's cache of
        // interfaces, for as long as the widget's own interface lives.
        while (int(itemIds_.size()) <= item)
            itemIds_.push_back(QAccessible::registerAccessibleInterface(new ItemInterface(widget(), int(itemIds_.size()))));
        // Each ItemInterface is given the index it is stored at, so slot n always answers for part
        // n.
        return QAccessible::accessibleInterface(itemIds_[std::size_t(item)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only parts already handed out by child() can be found here; anything else goes to the
        // widget lookup.
        for (std::size_t i = 0; i < itemIds_.size(); ++i)
            if (QAccessible::accessibleInterface(itemIds_[i]) == child)
                return QAccessibleWidget::childCount() + int(i);
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    mutable std::vector<QAccessible::Id> itemIds_;
};

// Returns null for any other object, so Qt goes on to its other factories and its built-in
// interfaces.
QAccessibleInterface* itemsWidgetFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && dynamic_cast<AccessibleItemSource*>(widget))
        return new ItemsWidgetInterface(widget);
    return nullptr;
}

ItemInterface* asItem(QAccessibleInterface* element)
{
    return dynamic_cast<ItemInterface*>(element);
}

} // namespace

AccessibleItemSource::AccessibleItemSource()
{
    // The function-local static runs the installation once, on the first source constructed,
    // however many widgets derive from it.
    static const bool installed = [] {
        QAccessible::installFactory(itemsWidgetFactory);
        return true;
    }();
    (void)installed;
}

QString accessibleObjectName(QAccessibleInterface* element)
{
    // A part whose item is gone answers an empty string.
    if (auto* item = asItem(element))
        return item->item() ? item->item()->objectName : QString();
    return element->object() ? element->object()->objectName() : QString();
}

QString accessibleClassName(QAccessibleInterface* element)
{
    if (auto* item = asItem(element))
        return item->item() ? item->item()->className : QString();
    if (!element->object())
        return {};
    // Our classes as the screens name them, without the namespace.
    const QString name = QString::fromLatin1(element->object()->metaObject()->className());
    // lastIndexOf gives -1 when there is no ':', so mid(0) keeps the whole name; "fb::AlertView"
    // becomes "AlertView".
    return name.mid(name.lastIndexOf(':') + 1);
}

double accessibleFontSize(QAccessibleInterface* element)
{
    if (auto* item = asItem(element))
        return item->item() ? item->item()->fontSize : 0;
    const auto* widget = qobject_cast<const QWidget*>(element->object());
    // An element with no widget behind it answers 0, as a part that shows no text does.
    return widget ? layoutSize(widget->font()) : 0;
}

} // namespace fb
