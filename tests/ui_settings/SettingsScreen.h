// The root controller with the settings, tour and zoom screens registered as
// the program registers them, over a library with currencies, lengths, two
// calculators and a tour whose pictures are small files in the resources.
#pragma once

#include "tests/ui_shell/ShellScreen.h"
#include "tests/units/UnitFamilies.h"
#include "ui/shell/InfoController.h"
#include "ui/shell/NavListController.h"
#include "ui/shell/TutorialViewController.h"
#include "ui/shell/ZoomController.h"

#include <QAccessible>
#include <QImage>
#include <QToolButton>

#include <string>

namespace fb::test {

struct SettingsScreen : ShellScreen {
    // Metres convert to yards under the English system, yards to metres
    // under the metric one. The currencies' titles are out of order and of
    // mixed case; a euro is worth two dollars.
    SettingsScreen()
    {
        content.setting("title", "Handbook");
        content.setting("copyright", "Copyright 2026 Test Press");
        content.setting("disclaimer", "<b>Read this.</b><p>Figures are examples.");
        content.setting("appUrl", "https://example.org/app");
        addUnitType(content, "5",
                    {
                        {{"unitsId", "1"}, {"title", "US Dollars"}, {"label", "$"}, {"entry", "money"}, {"factor", "1"}},
                        {{"unitsId", "2"}, {"title", "euros"}, {"label", "€"}, {"entry", "money"}, {"factor", "0.5"}},
                        {{"unitsId", "3"}, {"title", "Pounds"}, {"label", "£"}, {"entry", "money"}, {"factor", "0.4"}},
                    });
        addUnitType(content, "2",
                    {
                        {{"unitsId", "1"}, {"title", "Metres"}, {"label", "m"}, {"entry", "numeric"}, {"factor", "1"},
                         {"usUnitsId", "6"}, {"imperialUnitsId", "6"}},
                        {{"unitsId", "6"}, {"title", "Yards"}, {"label", "yd"}, {"entry", "numeric"},
                         {"factor", "1.0936133"}, {"metricUnitsId", "1"}},
                    });
        for (const char* topicId : {"7", "8"}) {
            content.topic(topicId, "c2", "calc", std::string("Calculator ") + topicId);
            content.field(topicId, {{"fieldId", "len"}, {"fieldType", "entry"}, {"label", "Length"},
                                    {"unitTypeId", "2"}, {"defaultUnitsId", "1"}, {"defaultValue", "10.00"}});
            content.field(topicId, {{"fieldId", "cost"}, {"fieldType", "entry"}, {"label", "Cost"},
                                    {"unitTypeId", "5"}, {"defaultUnitsId", "1"}, {"defaultValue", "10.00"}});
        }
        writeImage("one.png", QSize(30, 36));
        writeImage("two.png", QSize(40, 48));
        writeImage("TourPage-blank.png", QSize(50, 60));
    }

    // A tour page is [image, text]; the entries may be anything.
    void setTour(std::initializer_list<PlistValue> pages)
    {
        auto tour = PlistArray::make();
        for (const PlistValue& page : pages)
            tour->append(page);
        content.root()->set("tourPages", tour);
    }

    static PlistValue page(const std::string& image, const std::string& text)
    {
        auto entry = PlistArray::make();
        entry->append(image);
        entry->append(text);
        return entry;
    }

    void writeImage(const std::string& name, QSize size) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(QString::fromStdString(resources.file(name)));
    }

    // The screens as the program registers them; a state file naming this
    // build keeps the first-start tour away unless a test asks for it.
    void startScreens(int width = 375, int height = 667, bool firstStart = false)
    {
        if (!firstStart)
            writeState(stateWith({{"version", env.buildVersion}}));
        start(width, height, registerScreens);
    }

    static void registerScreens(CalcLibraryController& root)
    {
        registerInfo(root, "1.2.3");
        registerTour(root);
        registerZoom(root);
    }

    static DictRef stateWith(std::initializer_list<std::pair<const char*, std::string>> values)
    {
        auto state = PlistDict::make();
        for (const auto& [key, value] : values)
            state->set(key, value);
        return state;
    }

    template <typename T>
    T* overlay() const
    {
        return dynamic_cast<T*>(root->overlayController());
    }

    // Opens a screen as a person does: the navigation panel, then its button.
    template <typename T>
    T* openFromPanel(const char* toolButton)
    {
        root->showNav();
        settle();
        QToolButton* button = root->navController()->toolButton(toolButton);
        if (!button || !button->isEnabled())
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        return overlay<T>();
    }

    // The text a field's row shows, as the accessibility tree reads it.
    QString fieldText(const std::string& fieldId) const
    {
        QWidget* row = root->findChild<QWidget*>(QString::fromStdString("field:" + fieldId));
        QAccessibleInterface* element = row ? QAccessible::queryAccessibleInterface(row) : nullptr;
        return element ? element->text(QAccessible::Value) : QString();
    }
};

} // namespace fb::test
