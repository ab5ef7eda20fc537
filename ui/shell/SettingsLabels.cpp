#include "ui/shell/SettingsLabels.h"

#include <QLabel>

namespace fb {

QLabel* addSettingsText(QWidget* parent, const char* name, const QString& text, const QFont& font, const QColor& color,
                        Qt::Alignment alignment, const QRect& frame)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Library texts are shown as they stand, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setStyleSheet(QString("color: %1;").arg(color.name()));
    label->setGeometry(frame);
    return label;
}

} // namespace fb
