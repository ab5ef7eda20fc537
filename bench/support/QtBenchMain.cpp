// The main of the screen benchmarks: an application on the off-screen
// platform with the font and body text size the screen tests pin.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFont font("DejaVu Sans");
    font.setPointSizeF(15);
    QApplication::setFont(font);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
