// The topic screen's tests run on Qt's off-screen platform with DejaVu Sans
// at 15 points as the application font, so that P is 15 and frames are the
// same on every machine. The application lives as long as the tests.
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
