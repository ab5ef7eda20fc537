/*
 * Builds the test program's one QApplication on the first call, on Qt's off-screen platform with
 * DejaVu Sans at 15 points as the application font, and returns that same instance on every later
 * call.
 */
#include "tests/support/ScreenTestApp.h"

#include <QApplication>
#include <QFont>

namespace fb::test {

QApplication& screenTestApp()
{
    // QApplication keeps references to argc and argv, so they are static and outlive it.
    static int argc = 1;
    static char name[] = "screen_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QApplication(argc, argv);
        QFont font("DejaVu Sans");
        font.setPointSizeF(15);
        QApplication::setFont(font);
        return a;
    }();
    return *app;
}

} // namespace fb::test
