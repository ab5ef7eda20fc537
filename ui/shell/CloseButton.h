// The "Close" button at the top left of the settings, tour and zoom screens:
// 60 × 40, grey 0.9 text on a clear ground. The screens differ only in its font.
#pragma once

class QFont;
class QPushButton;
class QWidget;

namespace fb {

QPushButton* makeCloseButton(QWidget* parent, const QFont& font);

} // namespace fb
