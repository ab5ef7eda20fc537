// Steps of the scripted mode as written on the command line.
#include "ui/script/ScriptStep.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

// parseScriptStep gives an empty result and an error text on failure, or a step whose kind and
// target say what to do and where. A tap aims at a point, at "@" plus an object name, or at "="
// plus a shown text, and a point may be negative, as -3 is here.
TEST(ScriptStepTest, TapsAimAtPointsNamesOrTexts)
{
    QString error;
    const auto point = parseScriptStep("dtap:12,-3", error);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->kind, ScriptStep::DoubleTap);
    EXPECT_EQ(point->target, ScriptStep::AtPoint);
    EXPECT_EQ(point->point, QPoint(12, -3));

    // Everything after the marker is the name, colons and commas included.
    const auto named = parseScriptStep("long:@field:a,b", error);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->target, ScriptStep::ByObjectName);
    EXPECT_EQ(named->text, "field:a,b");

    const auto text = parseScriptStep("tap:=Board Feet", error);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->target, ScriptStep::ByText);
    EXPECT_EQ(text->text, "Board Feet");
}

// "PgUp" and "PageUp" both give Key_PageUp, so a short spelling of a key name is taken as well as
// the full one.
TEST(ScriptStepTest, KeysAreQtPortableTextOrTheShortcutsSpelledOut)
{
    const std::vector<std::pair<QString, QKeyCombination>> cases{
        {"Return", QKeyCombination(Qt::Key_Return)},
        {"Alt+Left", QKeyCombination(Qt::AltModifier, Qt::Key_Left)},
        {"Ctrl+F", QKeyCombination(Qt::ControlModifier, Qt::Key_F)},
        {"Ctrl+PageDown", QKeyCombination(Qt::ControlModifier, Qt::Key_PageDown)},
        {"Ctrl+PgUp", QKeyCombination(Qt::ControlModifier, Qt::Key_PageUp)},
        {"Delete", QKeyCombination(Qt::Key_Delete)},
        {"Escape", QKeyCombination(Qt::Key_Escape)},
        {"Shift+Tab", QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab)},
    };
    for (const auto& [text, combination] : cases) {
        QString error;
        const auto step = parseScriptStep("key:" + text, error);
        ASSERT_TRUE(step) << text.toStdString() << ": " << error.toStdString();
        // Each text must give a sequence of exactly one combination, so "Ctrl+F" is one key with a
        // modifier and not two keys in a row.
        ASSERT_EQ(step->keys.count(), 1) << text.toStdString();
        EXPECT_EQ(step->keys[0], combination) << text.toStdString();
    }
}

// Drag's four numbers are split into the start point and the end point, and "right" leaves the
// swipe's left flag false.
TEST(ScriptStepTest, OtherStepsTakeTheirArguments)
{
    QString error;
    const auto drag = parseScriptStep("drag:1,2,3,4", error);
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->point, QPoint(1, 2));
    EXPECT_EQ(drag->end, QPoint(3, 4));
    const auto swipe = parseScriptStep("swipe:right", error);
    ASSERT_TRUE(swipe);
    EXPECT_FALSE(swipe->left);
    const auto resize = parseScriptStep("resize:1024x768", error);
    ASSERT_TRUE(resize);
    EXPECT_EQ(resize->size, QSize(1024, 768));
    // Only the first colon ends the step's name, so a later colon, a quote or a space stays in the
    // text, as in "3' 4:" and in the path with a space.
    const auto type = parseScriptStep("type:3' 4:", error);
    ASSERT_TRUE(type);
    EXPECT_EQ(type->text, "3' 4:");
    const auto shot = parseScriptStep("shot:/tmp/a b.png", error);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->text, "/tmp/a b.png");
}

// A text with no colon counts as an unknown step, just as an unknown name does. An empty "@" name
// and a key sequence that cannot be read are refused, and resize refuses both 0 and 9000 as a
// width.
TEST(ScriptStepTest, TextThatIsNoStepSaysWhy)
{
    const std::vector<std::pair<QString, QString>> cases{
        {"tap", "unknown step"},
        {"hop:1,2", "unknown step"},
        {"tap:1", "takes X,Y, @NAME or =TEXT"},
        {"tap:@", "takes X,Y, @NAME or =TEXT"},
        {"drag:1,2,3", "takes X1,Y1,X2,Y2"},
        {"swipe:up", "takes left or right"},
        {"key:", "no key sequence"},
        {"key:Ctrl+Nothing", "no key sequence"},
        {"wait:-5", "takes milliseconds"},
        {"resize:0x10", "takes WIDTHxHEIGHT"},
        {"resize:9000x10", "takes WIDTHxHEIGHT"},
        {"dump:", "takes a file name"},
    };
    for (const auto& [text, why] : cases) {
        // A new error for each case keeps an earlier case's reason out of this one's check.
        QString error;
        EXPECT_FALSE(parseScriptStep(text, error)) << text.toStdString();
        EXPECT_EQ(error, why) << text.toStdString();
    }
}

} // namespace
} // namespace fb
