// The view of one field row: a plain widget whose children are the row's
// labels. A screen reader (and the scripted dump) reads the row as one
// element named after the field's label, with the text it shows as value.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace fb {

class FieldRow : public QWidget {
    Q_OBJECT

public:
    explicit FieldRow(QWidget* parent = nullptr);

    void setBackground(const QColor& color);
    QString accessibleValue() const { return accessibleValue_; }
    void setAccessibleValue(const QString& value);

    // Once per program: rows answer the accessibility tree through
    // FieldRow's own interface.
    static void installAccessibility();

private:
    QString accessibleValue_;
};

// A light grey hairline in a row, at a rectangle of the row.
QWidget* makeSeparatorLine(QWidget* row, const QRectF& rect);

} // namespace fb
