#include "ui/script/ScriptRunner.h"

#include "ui/base/AccessibleItem.h"
#include "ui/base/IdleWatch.h"
#include "ui/script/ScreenDump.h"
#include "ui/script/ScriptInput.h"
#include "ui/shell/CalcLibraryController.h"
#include "ui/topic/CalcController.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace fb {
namespace {

// A swipe crosses the middle half of the window, well over the 50 points a
// swipe needs and well within its 0.5 s.
constexpr int swipeMs = 200;
constexpr int dragMs = 300;
// Accelerometer samples come 20 a second, as the device's do.
constexpr int sampleIntervalMs = 50;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

ScriptRunner::ScriptRunner() = default;
ScriptRunner::~ScriptRunner() = default;

bool ScriptRunner::idle()
{
    return watch_.waitUntilIdle(idleTimeoutMs, [this] { return root_->calcController()->busy(); });
}

bool ScriptRunner::run(QWidget* window, CalcLibraryController* root, const std::vector<Step>& steps)
{
    window_ = window;
    root_ = root;
    input_ = std::make_unique<ScriptInput>(window_->windowHandle());
    const auto fail = [](std::size_t index, const QString& text, const QString& reason) {
        std::fprintf(stderr, "fieldbook: step %zu (%s): %s\n", index + 1, qPrintable(text), qPrintable(reason));
        return false;
    };
    // The first frame: the window is on the screen and has been painted.
    window_->activateWindow();
    for (int waited = 0; waited < idleTimeoutMs && !window_->windowHandle()->isExposed(); waited += 10)
        IdleWatch::runFor(10);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!idle())
            return fail(i, steps[i].text, "the program stayed busy for 5 s before it");
        const QString reason = perform(steps[i].step);
        if (!reason.isEmpty())
            return fail(i, steps[i].text, reason);
    }
    if (!steps.empty() && !idle())
        return fail(steps.size() - 1, steps.back().text, "the program stayed busy for 5 s after it");
    return true;
}

QString ScriptRunner::target(const ScriptStep& step, QPoint& point) const
{
    if (step.target == ScriptStep::AtPoint) {
        point = step.point;
    } else {
        // The frontmost popup or dialog is searched first: its items cover
        // what lies beneath them.
        const auto elements = visibleElements(window_);
        const std::vector<QWidget*> popups = shownPopups(window_);
        auto found = elements.end();
        int foundRank = -1;
        for (auto e = elements.begin(); e != elements.end(); ++e) {
            const bool matches = step.target == ScriptStep::ByObjectName ? accessibleObjectName(*e) == step.text
                                                                          : (*e)->text(QAccessible::Name) == step.text;
            const QWidget* top = (*e)->object() && (*e)->object()->isWidgetType()
                ? static_cast<QWidget*>((*e)->object())->window()
                : nullptr;
            const auto at = std::find(popups.begin(), popups.end(), top);
            const int rank = at == popups.end() ? 0 : int(at - popups.begin()) + 1;
            if (matches && rank > foundRank) {
                found = e;
                foundRank = rank;
            }
        }
        if (found == elements.end())
            return QString(step.target == ScriptStep::ByObjectName ? "no visible element named %1"
                                                                   : "no visible element shows %1")
                .arg(step.text);
        point = windowRect(*found, window_).center();
    }
    // A popup or dialog in front may reach past the window's edges.
    if (window_->rect().contains(point))
        return {};
    for (const QWidget* front : shownPopups(window_))
        if (QRect(front->mapToGlobal(QPoint()) - window_->mapToGlobal(QPoint()), front->size()).contains(point))
            return {};
    return QString("%1,%2 is outside the window").arg(point.x()).arg(point.y());
}

QPixmap ScriptRunner::shot() const
{
    // What the screen shows: the window, then the popups and dialogs over
    // it, each as its window shows it.
    QPixmap picture = window_->screen()->grabWindow(window_->winId());
    QPainter painter(&picture);
    for (QWidget* popup : shownPopups(window_))
        painter.drawPixmap(popup->mapToGlobal(QPoint()) - window_->mapToGlobal(QPoint()),
                           popup->screen()->grabWindow(popup->winId()));
    return picture;
}

QString ScriptRunner::perform(const ScriptStep& step)
{
    ScriptInput& input = *input_;
    // A modal dialog of the program takes the input while it is open.
    QWidget* modal = QApplication::activeModalWidget();
    receiver_ = modal && modal != window_ ? modal : window_;
    input.setReceiver(receiver_->windowHandle());
    QPoint point;
    switch (step.kind) {
    case ScriptStep::Tap:
    case ScriptStep::DoubleTap:
    case ScriptStep::LongPress:
        if (QString reason = target(step, point); !reason.isEmpty())
            return reason;
        if (step.kind == ScriptStep::Tap)
            input.tap(point);
        else if (step.kind == ScriptStep::DoubleTap)
            input.doubleTap(point);
        else
            input.longPress(point);
        return {};
    case ScriptStep::Drag:
        for (const QPoint& p : {step.point, step.end})
            if (!window_->rect().contains(p))
                return QString("%1,%2 is outside the window").arg(p.x()).arg(p.y());
        input.drag(step.point, step.end, dragMs);
        return {};
    case ScriptStep::Swipe: {
        const int y = window_->height() / 2, left = window_->width() / 4, right = window_->width() * 3 / 4;
        input.drag(QPoint(step.left ? right : left, y), QPoint(step.left ? left : right, y), swipeMs);
        return {};
    }
    case ScriptStep::Key:
        input.keys(step.keys);
        return {};
    case ScriptStep::Type:
        input.type(step.text);
        return {};
    case ScriptStep::Wait:
        IdleWatch::runFor(step.ms);
        return {};
    case ScriptStep::Resize:
        window_->resize(step.size);
        return {};
    case ScriptStep::Shot:
        // What the screen shows. Painting the window apart (QWidget::grab)
        // would deliver the pending resize events of panels not yet shown,
        // before their time, and leave the navigation panel's rows laid out
        // wrong once it opens.
        if (!shot().save(step.text, "PNG"))
            return "cannot write " + step.text;
        return {};
    case ScriptStep::Dump:
        if (!writeFile(step.text, QJsonDocument(screenDump(window_, *root_)).toJson(QJsonDocument::Indented)))
            return "cannot write " + step.text;
        return {};
    case ScriptStep::Sample:
        if (!nextSample_)
            return "no samples: start with --accelerometer FILE";
        for (int i = 0; i < step.count; ++i) {
            if (!nextSample_())
                return QString("the accelerometer file ran out after %1 of %2 samples").arg(i).arg(step.count);
            IdleWatch::runFor(sampleIntervalMs);
        }
        return {};
    }
    return "unknown step";
}

} // namespace fb
