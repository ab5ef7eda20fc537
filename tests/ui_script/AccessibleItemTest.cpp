// Drawn parts of a widget as the accessibility tree and the dump see them.
#include "ui/base/AccessibleItem.h"

#include "tests/support/ScreenTestApp.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace fb {
namespace {

// A keypad-like widget: one child label, and keys it draws itself.
class DrawnKeys : public QWidget, public AccessibleItemSource {
public:
    // A real child widget, so the drawn keys must come after it in the accessible children.
    explicit DrawnKeys(QWidget* parent)
        : QWidget(parent)
    {
        auto* label = new QLabel("Length", this);
        label->setObjectName("caption");
        label->setGeometry(0, 0, 100, 20);
    }

    // Each call returns the current vector, so edits to keys show through interfaces that already
    // exist.
    std::vector<AccessibleItem> accessibleItems() const override { return keys; }

    std::vector<AccessibleItem> keys;
};

AccessibleItem key(const QString& title, const QRectF& rect)
{
    AccessibleItem item;
    // The rect is in widget coordinates; the interface maps it to screen coordinates.
    item.objectName = "key:" + title;
    item.className = "KeypadButton";
    item.role = QAccessible::Button;
    item.name = title;
    item.rect = rect;
    item.fontSize = 22;
    return item;
}

class AccessibleItemTest : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(320, 200);
        keys = new DrawnKeys(&window);
        keys->setGeometry(10, 50, 300, 100);
        keys->keys = {key("7", {0, 30, 40, 40}), key("3/16", {50, 30, 40, 40})};
        window.show();
    }

    // This is declared first so the QApplication exists before the window is built.
    QApplication& app = test::screenTestApp();
    QWidget window;
    DrawnKeys* keys = nullptr;
};

TEST_F(AccessibleItemTest, DrawnPartsFollowTheChildWidgetsWithTheirOwnNamesAndFrames)
{
    QAccessibleInterface* widget = QAccessible::queryAccessibleInterface(keys);
    ASSERT_TRUE(widget);
    // Three children: the caption at 0, then the keys "7" at 1 and "3/16" at 2.
    ASSERT_EQ(widget->childCount(), 3);
    EXPECT_EQ(accessibleObjectName(widget->child(0)), "caption");

    QAccessibleInterface* fraction = widget->child(2);
    ASSERT_TRUE(fraction);
    EXPECT_EQ(accessibleObjectName(fraction), "key:3/16");
    EXPECT_EQ(accessibleClassName(fraction), "KeypadButton");
    EXPECT_EQ(fraction->role(), QAccessible::Button);
    EXPECT_EQ(fraction->text(QAccessible::Name), "3/16");
    EXPECT_EQ(accessibleFontSize(fraction), 22);
    // In screen coordinates, like every other element: offset by the widget.
    EXPECT_EQ(fraction->rect(), QRect(keys->mapToGlobal(QPoint(50, 30)), QSize(40, 40)));
    EXPECT_EQ(fraction->parent(), widget);
    EXPECT_EQ(widget->indexOfChild(fraction), 2);
}

TEST_F(AccessibleItemTest, PartsAreReadAgainAndVanishWithTheirWidget)
{
    QAccessibleInterface* widget = QAccessible::queryAccessibleInterface(keys);
    QAccessibleInterface* seven = widget->child(1);
    ASSERT_TRUE(seven);

    keys->keys[0].name = "8";
    // The name is read again through the same interface, so no new interface is needed.
    EXPECT_EQ(seven->text(QAccessible::Name), "8");

    keys->keys.pop_back();
    EXPECT_EQ(widget->childCount(), 2);
    // An index past the shrunken list yields no interface.
    EXPECT_EQ(widget->child(2), nullptr);

    keys->hide();
    EXPECT_TRUE(seven->state().invisible);
    // Parts go with the widget's own interface when the widget goes.
    const QAccessible::Id id = QAccessible::uniqueId(seven);
    delete keys;
    keys = nullptr;
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

} // namespace
} // namespace fb
