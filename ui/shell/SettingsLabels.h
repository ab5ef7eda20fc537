// The plain text labels of the settings screen, placed by frame.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace fb {

QLabel* addSettingsText(QWidget* parent, const char* name, const QString& text, const QFont& font, const QColor& color,
                        Qt::Alignment alignment, const QRect& frame);

} // namespace fb
