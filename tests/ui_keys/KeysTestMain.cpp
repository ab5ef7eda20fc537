// The date, duration and weekday keypads' screen tests run off screen in
// DejaVu Sans at 15 points, so that P is 15 and frames come out the same on
// every machine.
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
