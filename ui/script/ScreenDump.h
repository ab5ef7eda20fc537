// The scripted mode's picture of the screen as data: the window's size, the
// state of the screen flow and every visible element of the accessibility
// tree, in window points.
#pragma once

#include <QJsonObject>
#include <QRect>

#include <vector>

class QAccessibleInterface;
class QWidget;

namespace fb {

class CalcLibraryController;

// The program's popups, menus and dialogs shown over the window, frontmost
// last: they are part of the screen.
std::vector<QWidget*> shownPopups(QWidget* window);
// The visible elements of the window's accessibility tree, then those of
// each popup, each in reading order: top to bottom, then left to right.
// What an overlay or a popup in front covers is left out.
std::vector<QAccessibleInterface*> visibleElements(QWidget* window);
// An element's frame in window points.
QRect windowRect(QAccessibleInterface* element, QWidget* window);

QJsonObject screenDump(QWidget* window, const CalcLibraryController& root);

} // namespace fb
