// The application of a screen test run inside the test program: Qt's
// off-screen platform and the pinned font, DejaVu Sans with P = 15, so that
// text sizes and frames are the same on every machine.
#pragma once

class QApplication;

namespace fb::test {

// Made on the first call, kept for the rest of the test program.
QApplication& screenTestApp();

} // namespace fb::test
