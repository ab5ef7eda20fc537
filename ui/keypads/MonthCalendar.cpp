#include "ui/keypads/MonthCalendar.h"

#include "ui/base/UiFonts.h"
#include "ui/keypads/KeypadFonts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>

namespace fb {

MonthCalendar::MonthCalendar(QWidget* parent) : QCalendarWidget(parent)
{
    setObjectName("calendarView");
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setGridVisible(false);
    setFocusPolicy(Qt::NoFocus);
    // The arrows of the title bar name themselves as keys do, so a script
    // can tap them.
    const std::pair<const char*, const char*> arrows[] = {{"qt_calendar_prevmonth", "◀︎"},
                                                          {"qt_calendar_nextmonth", "▶︎"}};
    for (const auto& [child, title] : arrows) {
        if (auto* button = findChild<QToolButton*>(child)) {
            button->setIcon(QIcon());
            button->setText(title);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setFocusPolicy(Qt::NoFocus);
            button->setObjectName(QString("key:") + title);
        }
    }
    // The grid shares out whatever rectangle the keypad is given: left to
    // their style's minimum, seven columns and seven rows outgrow a phone's
    // keypad and the last column and week are cut off.
    if (auto* grid = findChild<QTableView*>("qt_calendar_calendarview")) {
        for (QHeaderView* header : {grid->horizontalHeader(), grid->verticalHeader()})
            header->setMinimumSectionSize(0);
    }
    connect(this, &QCalendarWidget::clicked, this, [this](QDate date) {
        if (datePicked)
            datePicked(date);
    });
    restyle();
}

void MonthCalendar::selectDate(QDate date)
{
    setSelectedDate(date);
    setCurrentPage(date.year(), date.month());
}

bool MonthCalendar::keyboardKey(const QKeyEvent& event)
{
    static const std::pair<int, int> steps[] = {
        {Qt::Key_Left, -1}, {Qt::Key_Right, 1}, {Qt::Key_Up, -7}, {Qt::Key_Down, 7}};
    for (const auto& [key, days] : steps) {
        if (event.key() == key) {
            selectDate(selectedDate().addDays(days));
            return true;
        }
    }
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        if (datePicked)
            datePicked(selectedDate());
        return true;
    }
    return false;
}

void MonthCalendar::restyle()
{
    const QFont title = KeypadFonts::keypadSmallFont();
    setFont(title);
    setStyleSheet(QString("QWidget#qt_calendar_navigationbar { background: #404040; }"
                          "QToolButton { color: white; background: transparent; border: none; font-size: %1px; }"
                          "QToolButton::menu-indicator { image: none; }")
                      .arg(layoutSize(title)));
    QTextCharFormat weekdays;
    weekdays.setFont(KeypadFonts::keypadTinyFont());
    weekdays.setForeground(Qt::white);
    weekdays.setBackground(QColor(64, 64, 64));
    setHeaderTextFormat(weekdays);
    // Weekends in the colour of every other day, so that their labels in the
    // dark title row read white as well.
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
        setWeekdayTextFormat(day, QTextCharFormat());
}

} // namespace fb
