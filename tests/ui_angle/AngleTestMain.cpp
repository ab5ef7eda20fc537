// The angle keypad's tests share the screen tests' application (off screen,
// DejaVu Sans with P = 15) and end it when they are done, so that what the
// font system holds is released before the leak check.
#include "tests/support/ScreenTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication* app = &fb::test::screenTestApp();
    const int result = RUN_ALL_TESTS();
    delete app;
    return result;
}
