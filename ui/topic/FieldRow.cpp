/*
 * Gives field rows a filled white background and an accessibility interface that reports each row
 * as a Row whose Value is the text set with setAccessibleValue. The factory answers only for
 * objects of class fb::FieldRow, and installAccessibility registers it just once however often it
 * is called.
 */
#include "ui/topic/FieldRow.h"

#include "ui/topic/FieldController.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace fb {
namespace {

class FieldRowAccessible : public QAccessibleWidget {
public:
    explicit FieldRowAccessible(FieldRow* row)
        : QAccessibleWidget(row, QAccessible::Row)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<FieldRow*>(widget())->accessibleValue();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* fieldRowFactory(const QString& className, QObject* object)
{
    // Returning null for anything else leaves other widgets to Qt's own interfaces.
    if (className == QLatin1String("fb::FieldRow"))
        if (auto* row = qobject_cast<FieldRow*>(object))
            return new FieldRowAccessible(row);
    return nullptr;
}

} // namespace

FieldRow::FieldRow(QWidget* parent)
    : QWidget(parent)
{
    // Auto-fill makes the palette's Window colour paint the row, which setBackground then changes.
    setAutoFillBackground(true);
    setBackground(Qt::white);
}

void FieldRow::setBackground(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void FieldRow::setAccessibleValue(const QString& value)
{
    // Unchanged text sends no event, so repeated layout passes do not flood the screen reader.
    if (value == accessibleValue_)
        return;
    accessibleValue_ = value;
    QAccessibleValueChangeEvent event(this, value);
    QAccessible::updateAccessibility(&event);
}

void FieldRow::installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(fieldRowFactory);
        return true;
    }();
    (void)installed;
}

QWidget* makeSeparatorLine(QWidget* row, const QRectF& rect)
{
    auto* line = new QWidget(row);
    line->setObjectName("separator");
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, QColor::fromRgbF(0.8f, 0.8f, 0.8f));
    line->setPalette(p);
    line->setGeometry(pixelRect(rect));
    return line;
}

} // namespace fb
