// The stand-alone calculator: an overlay screen with a display strip, a mode
// row, an operator column and the keypad of its mode (numbers, feet-inch or
// inches, and fractions of an inch). Values go to and come from the rest of
// the program only through the library's clipboard: a long press on the
// display opens the clipboard panel.
//
// Keyboard: digits, "." (or ","), + - * /, Return, Enter or = ; Esc presses
// the clear key in view (C or AC), or closes the clipboard panel; Backspace
// takes back the last digit typed. F9 is "±"; q, @ and r are "x²", "√x" and
// "1∕x". N, F and I choose the modes Numeric, Ft/In and Inches; the keys
// ' " and \ choose the Feet, Inches and Fraction segments. Ctrl+C
// copies the value; Ctrl+V opens the list of the clipboard's values.
#pragma once

#include "ui/keypads/PasteController.h"
#include "ui/keypads/PasteDelegate.h"
#include "ui/tools/CalculatorState.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace fb {

class KeypadButton;
class Library;
class ScreenServices;
class SegmentedControl;
class StyledTextLabel;

class Calculator : public QWidget, public PasteDelegate {
    Q_OBJECT

public:
    // removeOverlay: the root controller's, which "Close" asks to take the
    // calculator away.
    Calculator(ScreenServices* services, std::function<void()> removeOverlay, QWidget* parent = nullptr);
    ~Calculator() override;

    Library* library() const;
    const CalculatorState& state() const { return state_; }
    PasteController* pasteController() const { return pasteController_; }

    void done();
    // Opens the clipboard panel at a point of the calculator's view; nothing
    // while one is open.
    void handleLongPress(QPointF point);

    // PasteDelegate
    std::vector<std::string> typesCanPaste() override;
    QWidget* viewToPasteIn() override;
    void copyToClipboard() override;
    void pasteFromClipboard(const CalcValue& value) override;
    void cancelPasteController() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Keys;

    void buildViews();
    void layoutViews();
    void formatAndDisplay();
    void keyPressed(int code);

    ScreenServices* services_;
    std::function<void()> removeOverlay_;
    CalculatorState state_;
    std::unique_ptr<Keys> keys_;
    QPointer<PasteController> pasteController_;
    QTimer longPressTimer_;
    QPointF pressPoint_;
};

} // namespace fb
