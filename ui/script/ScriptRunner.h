// The scripted mode: runs steps against the window as a person would, each
// once the program is idle, and says which step could not be done.
#pragma once

#include "ui/base/IdleWatch.h"
#include "ui/script/ScriptStep.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPixmap;
class QWidget;

namespace fb {

class CalcLibraryController;
class ScriptInput;

class ScriptRunner {
public:
    // How long the program may stay busy before and after a step.
    static constexpr int idleTimeoutMs = 5000;

    struct Step {
        QString text; // as given, for the error message
        ScriptStep step;
    };

    // Made before the window, so that it sees the first animations.
    ScriptRunner();
    ~ScriptRunner();

    // Hands out the next accelerometer sample for "sample:N" steps, 20 a
    // second; false when there is none left.
    void setSampleSource(std::function<bool()> nextSample) { nextSample_ = std::move(nextSample); }

    // Waits for the first frame of the window, runs the steps and waits
    // until idle after the last. On failure prints
    // "fieldbook: step N (STEP): reason" and answers false.
    bool run(QWidget* window, CalcLibraryController* root, const std::vector<Step>& steps);

private:
    // Empty when the step was done, else why not.
    QString perform(const ScriptStep& step);
    QString target(const ScriptStep& step, QPoint& point) const;
    QPixmap shot() const;
    bool idle();

    QWidget* window_ = nullptr;
    // The window, or the dialog in front of it, that the step's input goes to.
    QWidget* receiver_ = nullptr;
    CalcLibraryController* root_ = nullptr;
    std::function<bool()> nextSample_;
    IdleWatch watch_;
    // One for the whole run: the times its events carry only grow, so that
    // taps of separate steps never make a double click.
    std::unique_ptr<ScriptInput> input_;
};

} // namespace fb
