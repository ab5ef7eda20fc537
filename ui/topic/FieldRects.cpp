/*
 * Computes a field row's rectangles from FieldFonts' current measures, so it needs the text sizes
 * and font factor already set. controlRectsWithWidth first decides whether the value column is
 * widened and whether the label fits beside it, then sizes the row from the wrapped heights of
 * label and value. activeControlRectsWithWidth lays the larger value above the keypads. Both
 * return a fresh FieldRects and keep no state.
 */
#include "ui/topic/FieldRects.h"

#include "ui/topic/FieldFonts.h"

#include <algorithm>

namespace fb {

FieldRects controlRectsWithWidth(double width, const std::string& label, const RowValue& value)
{
    using F = FieldFonts;
    const double L = F::leftBorder(), R = F::rightBorder(), S = F::spacing();
    const double IW = width - L - R;
    const QSizeF numeric = F::numericSize(), units = F::unitsSize(), labelSize = F::labelSize();
    const double sW = F::labelSizeWithString(label).width();
    const QFont lf = F::labelFont(), vf = F::valueFont(), uf = F::unitsFont();
    const double lhl = F::lineHeight(lf), lhv = F::lineHeight(vf);
    const double ascV = F::ascender(vf), ascU = F::ascender(uf), ascL = F::ascender(lf);

    // Wide when the space left after one numeric and one units column still exceeds one and a half
    // numeric widths: e.g. IW 600, numeric 150, units 50, S 10 gives 600-150-50-20 = 380 > 225, so
    // N = (600-100-20)/2 = 240 and U = 100.
    const bool wide = IW - numeric.width() - units.width() - 2 * S > 1.5 * numeric.width();
    const double N = wide ? (IW - 2 * units.width() - 2 * S) / 2 : numeric.width();
    const double U = wide ? 2 * units.width() : units.width();
    const double room = IW - N - U - 2 * S;
    // Stacked when the room left of the value is narrower than labelSize's width.
    const bool stacked = room < labelSize.width();

    // A value too wide for its rectangle wraps, and the row grows by the
    // lines it adds; the units stay beside its last line.
    const double valueWidth = stacked ? (value.centred ? IW : IW - U - S) : (value.centred ? N + S + U : N);
    const double vH = F::valueHeightInWidth(value.text, valueWidth, value.minimumScale);
    // vExtra is the height the value adds beyond one numeric line.
    const double vExtra = vH - numeric.height();

    FieldRects r;
    // The inactive form has no clear button, so it gets a 1-by-1 placeholder at the origin.
    r.clearButton = {0, 0, 1, 1};
    r.separator = {L, 0, IW, F::separatorThickness()};
    double H;
    if (stacked) {
        // A label wider than the row wraps, and the row grows by the lines
        // it adds.
        const double extra = sW > IW ? (F::labelLinesInWidth(label, IW) - 1) * labelSize.height() : 0;
        // Three label heights before any wrapping of label or value.
        H = 3 * labelSize.height() + extra + vExtra;
        // yv, the value's top, centres the value line in the height left below the label's first
        // line.
        const double yv = lhl + extra + (H - vExtra - extra - lhl - lhv) / 2;
        // The label is set from the value's baseline, one value line and half a label line above
        // it.
        r.label = {L, yv + ascV - lhv - lhl / 2 - extra, std::min(sW, IW), labelSize.height() + extra};
        r.numeric = {L, yv, IW - U - S, vH};
        r.numericButton = {L - S, 0, N + 1.5 * S, H};
        r.units = {L + IW - U, yv + vExtra + ascV - ascU, U, units.height()};
        r.unitsButton = {L + IW - U - S / 2, 0, U + S / 2 + R, H};
        r.value = {L, yv, IW, vH};
    } else {
        const double xn = L + room + S, xu = xn + N + S;
        const bool oneLine = sW <= room;
        // A label that does not fit on one line is given at least two lines and a row of (lines +
        // 0.5) label heights, e.g. 3.5 for three lines, unless a wrapped value needs more.
        const int lines = oneLine ? 1 : std::max(2, F::labelLinesInWidth(label, room));
        H = std::max(oneLine ? 2 * labelSize.height() : (lines + 0.5) * labelSize.height(),
                     2 * labelSize.height() + vExtra);
        const double yv = (H - vExtra - lhv) / 2;
        // A one-line label shares the value's baseline; a wrapped label takes the whole row
        // height.
        r.label = oneLine ? QRectF(L, yv + ascV - ascL, room, labelSize.height()) : QRectF(L, 0, room, H);
        r.numeric = {xn, yv, N, vH};
        r.numericButton = {xn, 0, N, H};
        r.units = {xu, yv + vExtra + ascV - ascU, U, units.height()};
        r.unitsButton = {xu, 0, U, H};
        r.value = {xn, yv, N + S + U, vH};
    }
    r.fieldControl = {0, 0, width, H};
    r.numericOutline = r.numeric;
    r.valueOutline = r.value;
    // The value button leaves 50 at each side of the inner width.
    r.valueButton = {L + 50, 0, IW - 100, H};
    return r;
}

FieldRects activeControlRectsWithWidth(double width, double maxHeight)
{
    using F = FieldFonts;
    const double S = F::spacing();
    const QSizeF numericActive = F::numericActiveSize(), unitsActive = F::unitsActiveSize();
    const double lH = F::labelSize().height(), cW = F::clearSize().width();
    const QFont naf = F::numericActiveFont(), uaf = F::unitsActiveFont();
    const double naW = numericActive.width(), naH = numericActive.height(), uaW = unitsActive.width();

    double L = F::leftBorder(), R = F::rightBorder();
    // Spare width is split into equal margins, cut by a quarter when a margin would exceed the
    // units width: e.g. width 800, L and R 10, uaW 100, S 10, naW 300, cW 40 gives m = 345/2 =
    // 172.5 > 100, so 129.375.
    if (width - R - L - uaW - 1.5 * S > naW + cW) {
        double m = (width - uaW - 1.5 * S - naW - cW) / 2;
        if (m > uaW)
            m *= 0.75;
        L = R = m;
    }
    const double Hc = naH + 1.4 * lH;
    const double yt = F::lineHeight(F::labelFont()) / 4;
    const double yv = lH + yt;
    const double IW = width - L - R;
    const double xu = width - R - uaW;
    const double NOW = IW - uaW - 1.5 * S;
    // Seven value heights, capped by what the area leaves below the control part.
    const float kh = std::min(float(7 * naH), float(maxHeight - Hc));
    const double xk = L + NOW + 0.7 * S;

    FieldRects r;
    r.fieldControl = {0, 0, width, Hc};
    r.label = {L, yt, IW, lH};
    r.units = {xu, yv + F::ascender(naf) - F::ascender(uaf), uaW, unitsActive.height()};
    r.numericOutline = {L, yv, NOW, naH};
    r.clearButton = {L, yv, cW, naH};
    r.numeric = {L + cW, yv, NOW - S - cW, naH};
    r.numericButton = {L, 0, NOW, Hc};
    r.unitsButton = {xu - S / 2, 0, uaW + S / 2 + R, Hc};
    r.valueOutline = {L, yv, IW, naH};
    r.value = {L + S, yv, IW - 2 * S, naH};
    r.valueButton = {L + 50, 0, IW - 100, Hc};
    r.separator = {L, 0, IW, F::separatorThickness()};
    r.keypad = {L, Hc, NOW, kh};
    r.shortKeypad = {L, Hc, NOW, 3 * naH};
    // Starts just right of the numeric outline and is at most 1.3 units widths, clipped to the
    // row's width less spacing.
    r.unitsKeypad = {xk, Hc, std::min(width - S - xk, 1.3 * uaW), kh};
    r.valueKeypad = {L, Hc, xu + uaW - L, 4 * naH};
    return r;
}

} // namespace fb
