// The fractions of an inch that rows, value boxes and the calculator show
// are drawn from the pinned font itself (DejaVu Sans), never from a fallback
// font or as a missing-glyph box, with the numerator above the baseline and
// the denominator well below it.
#include "core/value/LengthFormat.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QRawFont>

namespace fb {
namespace {

TEST(FractionGlyphs, EverySixteenthIsInThePinnedFontRaisedOverLowered)
{
    const QFont font("DejaVu Sans", 15);
    ASSERT_EQ(QFontInfo(font).family(), "DejaVu Sans");
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    for (char32_t mark : {U'\u2019', U'\u201D'})
        EXPECT_TRUE(raw.supportsCharacter(mark)) << std::hex << std::uint32_t(mark);

    for (int sixteenths = 1; sixteenths < 16; ++sixteenths) {
        const auto glyphs = fractionStringFor(sixteenths / 16.0);
        ASSERT_TRUE(glyphs) << sixteenths;
        const QString text = QString::fromStdString(*glyphs);
        SCOPED_TRACE(text.toStdString());
        for (char32_t c : text.toUcs4())
            EXPECT_TRUE(raw.supportsCharacter(c)) << std::hex << std::uint32_t(c);
        const QList<quint32> indexes = raw.glyphIndexesForString(text);
        ASSERT_FALSE(indexes.isEmpty());
        EXPECT_FALSE(indexes.contains(0u)) << "a missing glyph";
        // Bounding boxes are measured from the baseline, y growing downwards.
        const QRectF numerator = raw.boundingRect(indexes.front());
        const QRectF denominator = raw.boundingRect(indexes.back());
        EXPECT_LT(numerator.bottom(), 0) << "the numerator sits above the baseline";
        EXPECT_GE(denominator.top() - numerator.top(), numerator.height() / 2) << "the denominator sits lower";
    }
}

} // namespace
} // namespace fb
