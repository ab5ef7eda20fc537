// The grey ground of a keypad or of one of its panels, with a light grey
// outline of the keypads' border width. Keys placed on it are its children.
#pragma once

#include <QColor>
#include <QWidget>

class QAbstractButton;

namespace fb {

class KeypadPanel : public QWidget {
public:
    explicit KeypadPanel(QWidget* parent);

    static QColor panelGrey();
    static QColor functionOrange();
    static QColor zeroYellow();
    // The delete key keeps its title "␡" as its name, but few fonts draw
    // that sign: it shows the erase-left arrow instead.
    static void showEraseSign(QAbstractButton* deleteKey);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fb
