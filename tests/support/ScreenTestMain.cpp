// Screen tests run on Qt's off-screen platform with a pinned font, so that
// text sizes and frames are the same on every machine: P = 15.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFont font("DejaVu Sans");
    font.setPointSizeF(15);
    QApplication::setFont(font);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
