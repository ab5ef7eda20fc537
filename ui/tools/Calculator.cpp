/*
 * An on-screen calculator overlay whose arithmetic lives in state_. Every key, segment change and
 * typed character goes into state_, and formatAndDisplay then reads state_ back to fill the two
 * labels and decide which controls and keypads show. buildViews creates the widgets once, and
 * layoutViews places them from the field-font metrics and the height. layoutViews runs at
 * construction, on resize and on a body text size change, and it indexes the key vectors, so it
 * needs buildViews first. A long left press or a right click on the display opens the clipboard
 * panel, and copying and pasting go through the library's clipboard.
 */
#include "ui/tools/Calculator.h"

#include "core/library/Library.h"
#include "ui/base/EditingKeys.h"
#include "ui/base/ScreenServices.h"
#include "ui/base/UiFonts.h"
#include "ui/keypads/FractionButton.h"
#include "ui/keypads/KeyCodes.h"
#include "ui/keypads/KeypadButton.h"
#include "ui/keypads/KeypadController.h"
#include "ui/keypads/PasteController.h"
#include "ui/keypads/SegmentedControl.h"
#include "ui/keypads/SystemClipboard.h"
#include "ui/tools/ClipboardPanel.h"
#include "ui/tools/StyledTextLabel.h"
#include "ui/topic/FieldFonts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

namespace fb {
namespace {

using namespace KeyCode;

QColor grey(double white)
{
    return QColor::fromRgbF(float(white), float(white), float(white));
}

const QColor kLengthPanel = QColor::fromRgbF(0.749f, 0.757f, 0.769f);
const QColor kFractionPanel = QColor::fromRgbF(1.0f, 0.98f, 0.66f);
// A left press held this long on the display, without moving more than 10 px, opens the clipboard
// panel.
constexpr int kLongPressMs = 500;

// What typed characters press; Return and Enter count as "\r".
const std::map<char, int> kTypedKeys{
    {'.', kPoint}, {'+', kAdd}, {'-', kSubtract}, {'*', kMultiply}, {'/', kDivide},
    {'=', kEqual}, {'\r', kEqual}, {'q', kSquared}, {'@', kSquareRoot}, {'r', kInverse},
};

// The segment a typed character chooses in the mode control, the feet
// control and the inch control; -1 for none.
const std::map<char, std::array<int, 3>> kTypedSegments{
    {'n', {0, -1, -1}}, {'f', {1, -1, -1}}, {'i', {2, -1, -1}},
    {'\'', {-1, 0, -1}}, {'"', {-1, 1, 0}}, {'\\', {-1, 2, 1}},
};

// Without a valid colour the panel keeps no fill of its own, so its parent's background shows
// through.
QWidget* panel(QWidget* parent, const QString& name, const QColor& background = QColor())
{
    auto* view = new QWidget(parent);
    view->setObjectName(name);
    if (background.isValid()) {
        view->setAutoFillBackground(true);
        view->setPalette(QPalette(background));
    }
    return view;
}

void setBackground(QWidget* view, const QColor& color)
{
    view->setAutoFillBackground(true);
    view->setPalette(QPalette(color));
}

struct KeySpec {
    const char* title;
    int code;
};

// A key's frame in a grid of cells of size cell: column, row, columns wide.
QRectF cellFrame(QSizeF cell, double column, double row, double columns = 1)
{
    return {column * cell.width(), row * cell.height(), columns * cell.width(), cell.height()};
}

} // namespace

// The widgets are Qt children of the calculator, so these are non-owning pointers. The order of
// each vector is what layoutViews places by index.
struct Calculator::Keys {
    QWidget* calcView = nullptr;
    QWidget* displayView = nullptr;
    QPushButton* doneButton = nullptr;
    StyledTextLabel* outputLabel = nullptr;
    StyledTextLabel* pendingLabel = nullptr;
    QWidget* modeView = nullptr;
    SegmentedControl* modeControl = nullptr;
    KeypadButton* allClearButton = nullptr;
    KeypadButton* clearButton = nullptr;
    QWidget* opView = nullptr;
    std::vector<KeypadButton*> opKeys; // ÷ × − + = from the top
    QWidget* controlView = nullptr;
    QWidget* numericView = nullptr;
    std::vector<KeypadButton*> functionKeys; // x² √x 1∕x
    QWidget* feetInchesView = nullptr;
    SegmentedControl* feetInchesControl = nullptr;
    QWidget* inchesView = nullptr;
    SegmentedControl* inchesControl = nullptr;
    QWidget* keypadView = nullptr;
    QWidget* numericKeypad = nullptr;
    std::vector<KeypadButton*> numericKeys;
    QWidget* feetInchesKeypad = nullptr;
    std::vector<KeypadButton*> feetInchesKeys;
    QWidget* fractionKeypad = nullptr;
    std::vector<KeypadButton*> fractionKeys;
};

Calculator::Calculator(ScreenServices* services, std::function<void()> removeOverlay, QWidget* parent)
    : QWidget(parent)
    , services_(services)
    , removeOverlay_(std::move(removeOverlay))
    , keys_(std::make_unique<Keys>())
{
    setObjectName("calculator");
    setFocusPolicy(Qt::StrongFocus);
    // Single-shot: a held press fires once, at the point that eventFilter recorded.
    longPressTimer_.setSingleShot(true);
    longPressTimer_.setInterval(kLongPressMs);
    connect(&longPressTimer_, &QTimer::timeout, this, [this] { handleLongPress(pressPoint_); });
    connect(services_, &ScreenServices::bodyTextSizeChanged, this, [this] {
        layoutViews();
        formatAndDisplay();
    });
    // The order matters: layout needs the built widgets, and display needs the laid-out label
    // fonts.
    buildViews();
    layoutViews();
    formatAndDisplay();
}

Calculator::~Calculator() = default;

Library* Calculator::library() const
{
    return services_->library();
}

// With no removeOverlay_ callback, Close does nothing.
void Calculator::done()
{
    if (removeOverlay_)
        removeOverlay_();
}

void Calculator::buildViews()
{
    Keys& k = *keys_;
    const QFont keyFont = systemFont(15);
    // Connects a key's click to keyPressed with its code, and returns the key so it can be stored
    // in one expression.
    const auto keyFor = [this](KeypadButton* key, int code) {
        connect(key, &QAbstractButton::clicked, this, [this, code] { keyPressed(code); });
        return key;
    };

    k.calcView = panel(this, "calcView", Qt::black);
    k.displayView = panel(k.calcView, "displayView", Qt::black);
    // Mouse presses on the display drive the long press in eventFilter.
    k.displayView->installEventFilter(this);
    k.doneButton = new QPushButton("Close", k.displayView);
    k.doneButton->setObjectName("doneButton");
    k.doneButton->setToolTip("Close the calculator");
    k.doneButton->setCursor(Qt::PointingHandCursor);
    k.doneButton->setFocusPolicy(Qt::NoFocus);
    k.doneButton->setFlat(true);
    k.doneButton->setStyleSheet("QPushButton { color: rgb(204, 204, 204); background: transparent; border: none; }");
    connect(k.doneButton, &QPushButton::clicked, this, &Calculator::done);
    k.pendingLabel = new StyledTextLabel(k.displayView);
    k.pendingLabel->setObjectName("calcPending");
    k.pendingLabel->setTextColor(grey(0.8));
    k.outputLabel = new StyledTextLabel(k.displayView);
    k.outputLabel->setObjectName("calcOutput");

    k.modeView = panel(k.calcView, "modeView", grey(0.97));
    k.modeControl = new SegmentedControl({"Numeric", "Ft/In", "Inches"}, k.modeView);
    k.modeControl->setObjectName("modeControl");
    connect(k.modeControl, &SegmentedControl::valueChanged, this, [this](int segment) {
        state_.modePressed(segment);
        formatAndDisplay();
    });
    // AC and C get the same frame; formatAndDisplay shows exactly one of them.
    k.allClearButton = keyFor(KeypadButton::initWithFrame2({}, keyFont, "AC", k.modeView), kAllClear);
    k.clearButton = keyFor(KeypadButton::initWithFrame2({}, keyFont, "C", k.modeView), kClear);

    k.opView = panel(k.calcView, "opView", grey(0.33));
    for (const KeySpec& key : {KeySpec{"\u00F7", kDivide}, {"\u00D7", kMultiply}, {"\u2212", kSubtract},
                               {"+", kAdd}, {"=", kEqual}})
        k.opKeys.push_back(keyFor(KeypadOpButton::initWithFrame2({}, keyFont, key.title, k.opView), key.code));

    k.controlView = panel(k.calcView, "controlView");
    k.numericView = panel(k.controlView, "numericView", grey(0.97));
    for (const KeySpec& key : {KeySpec{"x\u00B2", kSquared}, {"\u221Ax", kSquareRoot}, {"1\u2215x", kInverse}})
        k.functionKeys.push_back(keyFor(KeypadButton::initWithFrame2({}, keyFont, key.title, k.numericView), key.code));
    // The lower row's "Inches" shares its title with the mode row's.
    k.feetInchesView = panel(k.controlView, "feetInchesView", kLengthPanel);
    k.feetInchesControl = new SegmentedControl({"Feet", "Inches", "Fraction"}, k.feetInchesView);
    k.feetInchesControl->segment(1)->setObjectName("key:Inches#2");
    connect(k.feetInchesControl, &SegmentedControl::valueChanged, this, [this](int segment) {
        state_.feetPressed(segment);
        formatAndDisplay();
    });
    k.inchesView = panel(k.controlView, "inchesView", kLengthPanel);
    k.inchesControl = new SegmentedControl({"Inches", "Fraction"}, k.inchesView);
    k.inchesControl->segment(0)->setObjectName("key:Inches#2");
    connect(k.inchesControl, &SegmentedControl::valueChanged, this, [this](int segment) {
        state_.inchesPressed(segment);
        formatAndDisplay();
    });

    k.keypadView = panel(k.calcView, "keypadView");
    k.numericKeypad = panel(k.keypadView, "numericKeypad", grey(0.97));
    // Reading order 7 8 9, 4 5 6, 1 2 3, 0. With "." and "±" after them, index 9 lands at column 0
    // of row 3, "." at column 1 and "±" at column 2.
    for (const KeySpec& key : {KeySpec{"7", 7}, {"8", 8}, {"9", 9}, {"4", 4}, {"5", 5}, {"6", 6}, {"1", 1},
                               {"2", 2}, {"3", 3}, {"0", 0}})
        k.numericKeys.push_back(keyFor(KeypadButton::initWithFrame2({}, keyFont, key.title, k.numericKeypad), key.code));
    k.numericKeys.push_back(keyFor(KeypadOpButton::initWithFrame2({}, keyFont, ".", k.numericKeypad), kPoint));
    k.numericKeys.push_back(keyFor(KeypadOpButton::initWithFrame2({}, keyFont, "\u00B1", k.numericKeypad), kPlusMinus));

    k.feetInchesKeypad = panel(k.keypadView, "feetInchesKeypad", kLengthPanel);
    for (const KeySpec& key : {KeySpec{"7", 7}, {"8", 8}, {"9", 9}, {"4", 4}, {"5", 5}, {"6", 6}, {"1", 1},
                               {"2", 2}, {"3", 3}, {"0", 0}})
        k.feetInchesKeys.push_back(keyFor(KeypadButton::initWithFrame2({}, keyFont, key.title, k.feetInchesKeypad), key.code));
    k.feetInchesKeys.push_back(keyFor(KeypadOpButton::initWithFrame2({}, keyFont, "\u00B1", k.feetInchesKeypad), kPlusMinus));

    k.fractionKeypad = panel(k.keypadView, "fractionKeypad", kFractionPanel);
    // 1/4 1/2 3/4, then the eighths, then the odd sixteenths.
    for (int sixteenths : {4, 8, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15}) {
        const int divisor = std::gcd(sixteenths, 16);
        k.fractionKeys.push_back(keyFor(FractionButton::initWithFrame2({}, keyFont, QString::number(sixteenths / divisor),
                                                                      QString::number(16 / divisor), k.fractionKeypad),
                                        kFraction0 + sixteenths));
    }
    auto* zero = keyFor(KeypadButton::initWithFrame2({}, keyFont, "0", k.fractionKeypad), kFraction0);
    zero->setBackgroundColor(kFractionPanel);
    k.fractionKeys.push_back(zero);
    k.fractionKeys.push_back(keyFor(KeypadOpButton::initWithFrame2({}, keyFont, "\u00B1", k.fractionKeypad), kPlusMinus));
}

void Calculator::layoutViews()
{
    Keys& k = *keys_;
    KeypadController::resetBorderWidth();
    KeypadController::setBodyTextSize(services_->bodyTextSize());

    // As wide as an active field row's value, units and clear key.
    const double rowWidth = FieldFonts::leftBorder() + FieldFonts::numericSize().width() + FieldFonts::spacing()
        + FieldFonts::unitsSize().width() + FieldFonts::spacing() + FieldFonts::clearSize().width()
        + FieldFonts::rightBorder();
    // Never wider than a field row, rounded up, and never wider than the widget. calcView is then
    // centred in the spare width.
    const double w = std::min<double>(width(), std::ceil(rowWidth));
    const double h = height();
    // The display strip takes 0.2 h, and six rows of r = 0.8 h / 6 take the rest: mode, control
    // and four keypad rows. For h = 600 that is a 120 px strip and 80 px rows.
    const double strip = 0.2 * h;
    const double r = 0.8 * h / 6;
    // Keys fill the left three quarters; the operator column takes the last quarter.
    const double left = 0.75 * w;
    const double quarter = w - left;
    const double inset = FieldFonts::leftBorder();
    k.calcView->setGeometry(QRectF((width() - w) / 2, 0, w, h).toRect());

    k.displayView->setGeometry(QRectF(0, 0, w, strip).toRect());
    const QFont closeFont = systemFont(16, true);
    k.doneButton->setFont(closeFont);
    const QSizeF closeSize = FieldFonts::textSize("Close", closeFont);
    k.doneButton->setGeometry(QRectF(inset / 2, 0, closeSize.width() + 2 * inset, 1.6 * closeSize.height()).toRect());
    k.pendingLabel->setFont(systemFont(0.1 * strip));
    k.pendingLabel->setGeometry(QRectF(inset, 0.05 * strip, w - 2 * inset, 0.2 * strip).toRect());
    k.outputLabel->setFont(systemFont(0.4 * strip));
    k.outputLabel->setGeometry(QRectF(inset, 0.35 * strip, w - 2 * inset, 0.6 * strip).toRect());

    k.modeView->setGeometry(QRectF(0, strip, w, r).toRect());
    // Room for a title of nine letters in a third of the row.
    const QFont segmentFont = systemFont(std::min(0.25 * r, 0.92 * left / 3 / 5.5));
    k.modeControl->setFont(segmentFont);
    k.modeControl->setGeometry(QRectF(0.04 * left, 0.15 * r, 0.92 * left, 0.7 * r).toRect());
    k.allClearButton->setFrame({left, 0, quarter, r});
    k.clearButton->setFrame({left, 0, quarter, r});

    // Five operator keys, one per row, span the control row and the four keypad rows.
    k.opView->setGeometry(QRectF(left, strip + r, quarter, 5 * r).toRect());
    for (std::size_t i = 0; i < k.opKeys.size(); ++i)
        k.opKeys[i]->setFrame(cellFrame({quarter, r}, 0, double(i)));

    const QRectF control(0, strip + r, left, r);
    k.controlView->setGeometry(control.toRect());
    // The three control panels share one rectangle, and formatAndDisplay shows only the one for
    // the mode.
    for (QWidget* view : {k.numericView, k.feetInchesView, k.inchesView})
        view->setGeometry(0, 0, k.controlView->width(), k.controlView->height());
    for (std::size_t i = 0; i < k.functionKeys.size(); ++i)
        k.functionKeys[i]->setFrame(cellFrame({left / 3, r}, double(i), 0));
    for (SegmentedControl* segments : {k.feetInchesControl, k.inchesControl}) {
        segments->setFont(segmentFont);
        segments->setGeometry(QRectF(0.04 * left, 0.15 * r, 0.92 * left, 0.7 * r).toRect());
    }

    k.keypadView->setGeometry(QRectF(0, strip + 2 * r, left, 4 * r).toRect());
    for (QWidget* view : {k.numericKeypad, k.feetInchesKeypad, k.fractionKeypad})
        view->setGeometry(0, 0, k.keypadView->width(), k.keypadView->height());
    const QSizeF digit(left / 3, r);
    for (std::size_t i = 0; i < k.numericKeys.size(); ++i)
        k.numericKeys[i]->setFrame(cellFrame(digit, double(i % 3), double(i / 3)));
    // On the feet-inches keypad the 0 key (index 9) spans two columns and "±" (index 10) sits in
    // column 2.
    for (std::size_t i = 0; i < 9; ++i)
        k.feetInchesKeys[i]->setFrame(cellFrame(digit, double(i % 3), double(i / 3)));
    k.feetInchesKeys[9]->setFrame(cellFrame(digit, 0, 3, 2));
    k.feetInchesKeys[10]->setFrame(cellFrame(digit, 2, 3));

    const QSizeF column(left / 4, r);
    // Fraction rows use quarter-width columns. The quarters are offset half a column to centre
    // three keys, the four eighths fill row 1, and the eight sixteenths are each half a column
    // wide in row 2.
    for (std::size_t i = 0; i < 3; ++i)
        k.fractionKeys[i]->setFrame(cellFrame(column, 0.5 + double(i), 0));
    for (std::size_t i = 0; i < 4; ++i)
        k.fractionKeys[3 + i]->setFrame(cellFrame(column, double(i), 1));
    for (std::size_t i = 0; i < 8; ++i)
        k.fractionKeys[7 + i]->setFrame(cellFrame(column, 0.5 * double(i), 2, 0.5));
    k.fractionKeys[15]->setFrame(cellFrame(column, 0, 3, 2));
    k.fractionKeys[16]->setFrame(cellFrame(column, 2, 3));

    // Any open clipboard panel is closed on every relayout, including a resize and a text-size
    // change.
    if (pasteController_)
        cancelPasteController();
}

// Reads only state_. AC shows while the entry is newly active, and C shows otherwise. In a length
// mode, the fraction keypad replaces the feet-inches keypad, and the length controls turn the
// fraction colour.
void Calculator::formatAndDisplay()
{
    Keys& k = *keys_;
    const int mode = state_.displayMode();
    const bool fractions = state_.showsFractionKeypad();
    k.allClearButton->setVisible(state_.newlyActive());
    k.clearButton->setVisible(!state_.newlyActive());
    k.outputLabel->setStyledText(state_.output(k.outputLabel->fontSpec()), QString::fromStdString(state_.outputText()));
    k.pendingLabel->setStyledText(state_.pending(k.pendingLabel->fontSpec()),
                                  QString::fromStdString(state_.pendingText()));
    k.modeControl->setSelectedSegmentIndex(mode);
    k.modeControl->setEnabled(state_.modeControlEnabled());

    k.numericView->setVisible(mode == CalculatorState::Numeric);
    k.feetInchesView->setVisible(mode == CalculatorState::Feet);
    k.inchesView->setVisible(mode == CalculatorState::Inches);
    k.feetInchesControl->setSelectedSegmentIndex(state_.feetSegment());
    k.inchesControl->setSelectedSegmentIndex(state_.inchSegment());
    const QColor controlBackground = fractions ? kFractionPanel : kLengthPanel;
    setBackground(k.feetInchesView, controlBackground);
    setBackground(k.inchesView, controlBackground);

    k.numericKeypad->setVisible(mode == CalculatorState::Numeric);
    k.feetInchesKeypad->setVisible(mode != CalculatorState::Numeric && !fractions);
    k.fractionKeypad->setVisible(fractions);
}

void Calculator::keyPressed(int code)
{
    state_.keyPressed(code);
    formatAndDisplay();
}

void Calculator::handleLongPress(QPointF point)
{
    // Opens a panel only when none is open, so repeated presses never stack panels.
    if (!pasteController_)
        pasteController_ = openClipboardPanel(this, this, library(), point);
}

std::vector<std::string> Calculator::typesCanPaste()
{
    return {"numeric", "inches", "feet"};
}

QWidget* Calculator::viewToPasteIn()
{
    return this;
}

void Calculator::copyToClipboard()
{
    // Pushes only when state_ has an entry to offer; the panel closes either way.
    if (auto entry = state_.clipboardEntry()) {
        library()->pushClipboard(*entry);
        shareNewestClipboardEntry(*library());
    }
    cancelPasteController();
}

void Calculator::pasteFromClipboard(const CalcValue& value)
{
    state_.paste(value);
    formatAndDisplay();
    cancelPasteController();
}

void Calculator::cancelPasteController()
{
    closeClipboardPanel(pasteController_, this);
}

void Calculator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Dims everything behind the calculator with black at 80% opacity.
    painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.8f));
}

void Calculator::resizeEvent(QResizeEvent*)
{
    layoutViews();
    formatAndDisplay();
}

void Calculator::showEvent(QShowEvent*)
{
    // Takes focus so that typed keys reach keyPressEvent.
    setFocus();
}

bool Calculator::eventFilter(QObject* watched, QEvent* event)
{
    // Only the display's mouse events are handled here; everything else goes to the base class.
    if (watched != keys_->displayView)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Kept in calculator coordinates, where the clipboard panel is placed. A right click opens
        // the panel at once, and a left press waits for the timer.
        pressPoint_ = keys_->displayView->mapTo(this, mouse->position().toPoint());
        if (mouse->button() == Qt::RightButton)
            handleLongPress(pressPoint_);
        else if (mouse->button() == Qt::LeftButton)
            longPressTimer_.start();
        return true;
    }
    case QEvent::MouseMove: {
        const QPointF point = keys_->displayView->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
        // Moving more than 10 px (Manhattan distance) cancels a pending long press.
        if ((point - pressPoint_).manhattanLength() > 10)
            longPressTimer_.stop();
        return true;
    }
    case QEvent::MouseButtonRelease:
        // A release before the timer fires cancels it, so a short tap does nothing. Returning true
        // keeps these events from the display widget.
        longPressTimer_.stop();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

bool Calculator::event(QEvent* event)
{
    // claimEditingKey sees every event first; when it returns true, the event does not reach
    // QWidget.
    return claimEditingKey(event) || QWidget::event(event);
}

void Calculator::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Ctrl+C copies without opening the panel.
    if (control && event->key() == Qt::Key_C) {
        if (auto entry = state_.clipboardEntry()) {
            library()->pushClipboard(*entry);
            shareNewestClipboardEntry(*library());
        }
        return;
    }
    if (control && event->key() == Qt::Key_V) {
        // Ctrl+V opens the panel at the output label's centre, as a long press there would, and
        // lists the pastes when the panel offers a paste button.
        const QRect output = keys_->outputLabel->geometry();
        handleLongPress(QPointF(keys_->displayView->mapTo(this, output.center())));
        if (pasteController_ && pasteController_->pasteButton())
            pasteController_->showPasteList();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (pasteController_)
            cancelPasteController();
        else
            keyPressed(state_.newlyActive() ? kAllClear : kClear);
        return;
    }
    // While the panel is open, or with Ctrl held, no other key reaches the calculator.
    if (pasteController_ || control) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return and Enter become '\r', and a single character is lowercased: typing 'Q' gives 'q',
    // which squares. Anything else becomes 0.
    const char c = enter ? '\r' : text.size() == 1 ? text.front().toLower().toLatin1() : 0;
    // state_ gets first claim on each character for length typing; only when it declines do the
    // key tables below apply.
    if (c != 0 && state_.typeLengthCharacter(c)) {
        formatAndDisplay();
        return;
    }
    // "," groups thousands (1,234): the number reads the same without it.
    if (c == ',')
        return;
    if (c >= '0' && c <= '9')
        keyPressed(c - '0');
    else if (auto code = kTypedKeys.find(c); code != kTypedKeys.end())
        keyPressed(code->second);
    else if (event->key() == Qt::Key_F9)
        keyPressed(kPlusMinus);
    else if (event->key() == Qt::Key_Backspace) {
        state_.deleteLastDigit();
        formatAndDisplay();
    } else if (auto segments = kTypedSegments.find(c); segments != kTypedSegments.end()) {
        Keys& k = *keys_;
        const SegmentedControl* controls[] = {k.modeControl, k.feetInchesControl, k.inchesControl};
        for (std::size_t i = 0; i < 3; ++i) {
            QAbstractButton* segment = controls[i]->segment(segments->second[i]);
            if (segment && controls[i]->isVisible() && controls[i]->isEnabled())
                segment->click();
        }
    } else
        QWidget::keyPressEvent(event);
}

} // namespace fb
