/*
 * Paints the angle instrument from the view's public fields and its current size, rebuilding every
 * measure from an AngleDialMetrics on each paint, so a new size needs no extra step. calcOffsets
 * turns an angle into the bubble offsets and the needle angle through anglePose, which also
 * depends on the size and orientation at the time of the call. paintEvent layers the spirit
 * levels, the dial, the leaning phone pictogram, the word, the needle and then the hint. textFont,
 * textRect and hintRect serve both painting and accessibleItems, so the accessible rectangles
 * match what is drawn.
 */
#include "ui/tools/AngleKeypadView.h"

#include "ui/base/UiFonts.h"
#include "ui/base/WidgetColors.h"
#include "ui/keypads/KeypadFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace fb {
namespace {

const QColor levelGreen = QColor::fromRgbF(0.722f, 0.914f, 0.525f);
const QColor dialBlueFill = QColor::fromRgbF(0.753f, 0.839f, 0.937f);
const QColor dialBlue = QColor::fromRgbF(0.f, 0.524f, 0.892f);
const QColor needleYellow = QColor::fromRgbF(0.954f, 0.892f, 0.062f);

QColor lightGrey() { return whiteLevel(2.0 / 3); }
QColor darkGrey() { return whiteLevel(1.0 / 3); }

// The phone pictogram leans so that it reads as a device being tilted.
constexpr double phoneTurn = 48;

// width and height are the bubble's full extents; drawEllipse takes radii, hence the halves. The
// top bubble is g wide and d tall, and the side bubble is d wide and g tall.
void drawBubble(QPainter& painter, const QPointF& centre, double width, double height)
{
    painter.setPen(QPen(darkGrey(), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, width / 2, height / 2);
}

// A tick centred on the rim at an angle clockwise from the top, with its
// long side along the radius.
void drawTick(QPainter& painter, double degrees, double radius, double width, double length)
{
    // The caller must already have moved the origin to the dial centre. save/restore keeps each
    // rotation from adding to the next. The rectangle straddles the rim: with radius 50 and length
    // 8 it runs from y -54 to -46 before rotating.
    painter.save();
    painter.rotate(degrees);
    painter.fillRect(QRectF(-width / 2, -radius - length / 2, width, length), dialBlue);
    painter.restore();
}

QSizeF textSize(const QString& text, const QFont& font)
{
    return QFontMetricsF(font).size(Qt::TextSingleLine, text);
}

} // namespace

AngleKeypadView::AngleKeypadView(QWidget* parent) : QWidget(parent), text("Pause")
{
    setObjectName("angleView");
}

// Only copies the pose into the fields and does not repaint. Set orientation first, because the
// pose is computed for the orientation and size the view has at this moment.
void AngleKeypadView::calcOffsets(float x)
{
    const AnglePose pose = anglePose(x, metrics(), orientation);
    topBubbleOffset = pose.topBubbleOffset;
    sideBubbleOffset = pose.sideBubbleOffset;
    pointerAngle = pose.pointerAngle;
}

// The word may span 1.9 r, just under the dial's diameter of 2 r; with r = 40 that is 76 px. The
// tiny font is the last resort and is returned without checking whether it fits.
QFont AngleKeypadView::textFont() const
{
    const double widest = 1.9 * metrics().r;
    for (const QFont& font : {KeypadFonts::keypadBigFont(), KeypadFonts::keypadVerySmallFont()})
        if (textSize(text, font).width() <= widest)
            return font;
    return KeypadFonts::keypadTinyFont();
}

// Centred across the dial, with its top a quarter of the text height below the centre, so the word
// sits just under the hub.
QRectF AngleKeypadView::textRect(const AngleDialMetrics& m) const
{
    const QSizeF size = textSize(text, textFont());
    return QRectF(QPointF(m.cx - size.width() / 2, m.cy + size.height() / 4), size);
}

QRectF AngleKeypadView::hintRect(const AngleDialMetrics& m) const
{
    // Half-way up the dial, and always clear above the word, however large
    // the text is against a small dial.
    const QSizeF size = textSize(hint, KeypadFonts::keypadVerySmallFont());
    // Of the two candidate tops, min keeps the higher one: half-way up the dial (cy - r/2, less
    // half the hint height) or one hint height above the word. The hint therefore never overlaps
    // the word.
    const double top = std::min(m.cy - m.r / 2 - size.height() / 2, textRect(m).top() - size.height());
    return QRectF(QPointF(m.cx - size.width() / 2, top), size);
}

// Drawing order sets what covers what: the needle goes over the word, and the hint goes over the
// needle.
void AngleKeypadView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AngleDialMetrics m = metrics();
    drawLevels(painter, m);
    drawDial(painter, m);

    painter.save();
    // The pictogram's frame (0.6 r by r, centred on the origin) is placed at the dial's
    // lower-right corner and turned phoneTurn degrees clockwise, since y points down.
    painter.translate(m.cx + m.r, m.cy + m.r);
    painter.rotate(phoneTurn);
    drawPhoneWithFrame(painter, QRectF(-0.3 * m.r, -0.5 * m.r, 0.6 * m.r, m.r));
    painter.restore();

    painter.setPen(Qt::black);
    painter.setFont(textFont());
    painter.drawText(textRect(m), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    drawNeedle(painter, m);
    // Over the needle, so that it reads whole.
    if (!hint.isEmpty()) {
        painter.setPen(Qt::black);
        painter.setFont(KeypadFonts::keypadVerySmallFont());
        painter.drawText(hintRect(m), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, hint);
    }
}

// The horizontal level runs along the top, starting at x = 2u at height f, with length a and
// thickness u. The vertical level mirrors it on the left. A bubble moves from the centre by its
// offset.
void AngleKeypadView::drawLevels(QPainter& painter, const AngleDialMetrics& m) const
{
    const double mark = 3 * m.s;
    painter.fillRect(QRectF(2 * m.u, m.f, m.a, m.u), levelGreen);
    drawBubble(painter, QPointF(m.cx + topBubbleOffset, m.f + 0.5 * m.u), m.g, m.d);
    // The grey marks start 0.7 g from the centre. A centred bubble with a half-width of 0.5 g
    // therefore leaves a gap of 0.2 g on each side. floor keeps the marks on whole pixels.
    painter.fillRect(QRectF(std::floor(m.cx - 0.7 * m.g - mark), m.f, mark, m.u), darkGrey());
    painter.fillRect(QRectF(std::floor(m.cx + 0.7 * m.g), m.f, mark, m.u), darkGrey());

    painter.fillRect(QRectF(m.f, 2 * m.u, m.u, m.b), levelGreen);
    drawBubble(painter, QPointF(m.f + 0.5 * m.u, m.cy + sideBubbleOffset), m.d, m.g);
    painter.fillRect(QRectF(m.f, std::floor(m.cy - 0.7 * m.g - mark), m.u, mark), darkGrey());
    painter.fillRect(QRectF(m.f, std::floor(m.cy + 0.7 * m.g), m.u, mark), darkGrey());
}

void AngleKeypadView::drawDial(QPainter& painter, const AngleDialMetrics& m) const
{
    painter.setPen(QPen(dialBlue, 3 * m.s));
    painter.setBrush(dialBlueFill);
    painter.drawEllipse(QPointF(m.cx, m.cy), m.r, m.r);

    painter.save();
    painter.translate(m.cx, m.cy);
    // Sixteen ticks in all, one every 22.5 degrees: long at the quarters, medium at the 45s, short
    // in between.
    for (int i = 0; i < 4; ++i)
        drawTick(painter, 90 * i, m.r, 3 * m.s, 2 * m.t);
    for (int i = 0; i < 4; ++i)
        drawTick(painter, 45 + 90 * i, m.r, 2 * m.s, 1.5 * m.t);
    for (int i = 0; i < 8; ++i)
        drawTick(painter, 22.5 + 45 * i, m.r, m.s, m.t);
    painter.restore();

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The hub dot has no outline and is drawn after the ticks.
    painter.drawEllipse(QPointF(m.cx, m.cy), 1.5 * m.s, 1.5 * m.s);
}

void AngleKeypadView::drawPhoneWithFrame(QPainter& painter, const QRectF& frame) const
{
    // Maps fractions of the frame to points: at(0.5, 0.5) is the frame's centre.
    const auto at = [&frame](double x, double y) {
        return QPointF(frame.x() + x * frame.width(), frame.y() + y * frame.height());
    };
    // The surface the phone leans against.
    painter.setPen(QPen(lightGrey(), 4));
    painter.drawLine(at(0.74, 0.09), at(0.74, 0.90));

    const QRectF body(at(0.22, 0.27), at(0.73, 0.72));
    const double corner = 0.12 * body.width();
    QPainterPath phone;
    // With odd-even filling, the inner screen rectangle and the button circle become holes,
    // leaving an outlined phone. The button spans 0.84 to 0.96 of the body height, below the
    // screen, which ends at 0.80, so the two holes never overlap.
    phone.setFillRule(Qt::OddEvenFill);
    phone.addRoundedRect(body, corner, corner);
    phone.addRect(QRectF(body.x() + 0.12 * body.width(), body.y() + 0.14 * body.height(), 0.76 * body.width(),
                         0.66 * body.height()));
    const double button = 0.06 * body.height();
    phone.addEllipse(QPointF(body.center().x(), body.bottom() - 0.1 * body.height()), button, button);
    painter.setPen(Qt::NoPen);
    painter.setBrush(darkGrey());
    painter.drawPath(phone);
}

void AngleKeypadView::drawNeedle(QPainter& painter, const AngleDialMetrics& m) const
{
    const double t = m.t;
    // Two slim triangles that share the edge from the tip (0, -r) to (0, -1.5t), giving a long
    // needle notched at its base. The path is built pointing straight up from the origin.
    QPainterPath needle;
    needle.moveTo(0, -m.r);
    needle.lineTo(t, -t);
    needle.lineTo(0, -1.5 * t);
    needle.lineTo(0, -m.r);
    needle.lineTo(0, -1.5 * t);
    needle.lineTo(-t, -t);
    needle.closeSubpath();

    // In landscape the needle is turned 90 degrees less: a pointerAngle of 90 then points straight
    // up. The negated rotation makes a positive angle turn anticlockwise.
    const double p = isLandscape(orientation) ? pointerAngle - 90 : pointerAngle;
    painter.save();
    painter.translate(m.cx, m.cy);
    painter.rotate(-p);
    painter.setPen(QPen(lightGrey(), m.s));
    painter.setBrush(needleYellow);
    painter.drawPath(needle);
    painter.restore();
}

// Mirrors what paintEvent draws: the word, the whole dial square carrying reading as its value,
// and the hint only when it is non-empty. The dial has no font, so its fontSize is 0.
std::vector<AccessibleItem> AngleKeypadView::accessibleItems() const
{
    const AngleDialMetrics m = metrics();
    const auto item = [](const QString& objectName, QAccessible::Role role, const QString& name, const QString& value,
                         const QRectF& rect, const QFont* font) {
        AccessibleItem drawn;
        drawn.objectName = objectName;
        drawn.className = "AngleKeypadView";
        drawn.role = role;
        drawn.name = name;
        drawn.value = value;
        drawn.rect = rect;
        drawn.fontSize = font ? layoutSize(*font) : 0;
        return drawn;
    };
    const QFont wordFont = textFont(), hintFont = KeypadFonts::keypadVerySmallFont();
    std::vector<AccessibleItem> items{
        item("angleText", QAccessible::StaticText, text, {}, textRect(m), &wordFont),
        item("angleDial", QAccessible::Dial, "Angle", reading, QRectF(m.cx - m.r, m.cy - m.r, 2 * m.r, 2 * m.r), nullptr)};
    if (!hint.isEmpty())
        items.push_back(item("angleHint", QAccessible::StaticText, hint, {}, hintRect(m), &hintFont));
    return items;
}

} // namespace fb
