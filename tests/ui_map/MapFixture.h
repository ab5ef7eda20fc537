// A library with the content's map units (lengths in family "2", areas in
// family "1"), and input helpers that send the events a person's mouse
// would.
#pragma once

#include "core/library/Library.h"
#include "platform/icu/IcuDateFormatter.h"
#include "platform/plist/LibplistIO.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QPointF>

#include <functional>
#include <memory>

class QWidget;

namespace fb::test {

struct MapFixture : testing::Test {
    TempDir resources;
    TempDir documents;
    LibplistIO io;
    FixedClock clock{100};
    IcuDateFormatter dateFormatter;
    Environment env;
    std::unique_ptr<Library> library;

    void SetUp() override;
    // A new library read from the same files, as after a restart.
    void reopenLibrary();
};

void click(QWidget* widget, QPointF point);
void doubleClick(QWidget* widget, QPointF point);
void drag(QWidget* widget, QPointF from, QPointF to);
// Runs the event loop until the condition holds, at most two seconds.
bool waitFor(const std::function<bool()>& condition);
// Runs the event loop past the double-click interval, when a pending click
// has become a tap.
void waitPastDoubleClick();

} // namespace fb::test
