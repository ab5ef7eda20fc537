// Parts of a widget that it draws itself (keys of a keypad, texts of an
// instrument, rows drawn in one view) as a screen reader and the scripted
// mode's dump see them: each drawn part is an accessible element of its own,
// a child of the widget's accessible interface, after its child widgets.
//
// A widget exposes its drawn parts by deriving from AccessibleItemSource as
// well as from QWidget and answering accessibleItems(); nothing else is
// needed. Call QAccessible::updateAccessibility or just let the next query
// read the items again: they are asked for anew whenever they are visited.
#pragma once

#include <QAccessible>
#include <QRectF>
#include <QString>

#include <vector>

class QAccessibleInterface;

namespace fb {

struct AccessibleItem {
    QString objectName;   // the name the dump and the tests look it up by ("key:7")
    QString className;    // what kind of drawn part it is ("KeypadButton")
    QAccessible::Role role = QAccessible::StaticText;
    QString name;         // the text it shows as a label or button
    QString value;        // the text it shows as a value
    QRectF rect;          // in the widget's coordinates
    QAccessible::State state;
    double fontSize = 0;  // in layout points; 0 where it shows no text
};

class AccessibleItemSource {
public:
    AccessibleItemSource();
    virtual ~AccessibleItemSource() = default;

    // The drawn parts as they stand now, in reading order.
    virtual std::vector<AccessibleItem> accessibleItems() const = 0;
};

// The object name of an accessible element: its object's, or a drawn part's own.
QString accessibleObjectName(QAccessibleInterface* element);
// The class of an accessible element's object without its namespace, or
// the kind of a drawn part.
QString accessibleClassName(QAccessibleInterface* element);
// The font size of an accessible element in layout points.
double accessibleFontSize(QAccessibleInterface* element);

} // namespace fb
