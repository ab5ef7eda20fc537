/*
 * Reads one step of the scripted mode from text of the form KIND:ARG. The part before the first
 * colon picks the kind from a fixed table, and the rest is parsed as that kind needs, into just
 * the ScriptStep fields it uses. Small helpers read comma-separated integers, a WIDTHxHEIGHT size,
 * a whole number with a floor, a tap target and a key sequence. Each helper answers nothing on bad
 * input, and parseScriptStep turns that into a short reason written to error.
 */
#include "ui/script/ScriptStep.h"

#include <QKeySequence>
#include <QRegularExpression>
#include <QStringList>

#include <map>
#include <vector>

namespace fb {
namespace {

// Exactly count integers separated by commas, with spaces around each allowed: "12, 40" with count
// 2 gives {12, 40}, while "12,40,1" or "12,x" gives nothing.
std::optional<std::vector<int>> integers(const QString& text, int count)
{
    const QStringList parts = text.split(',');
    if (parts.size() != count)
        return std::nullopt;
    std::vector<int> numbers;
    for (const QString& part : parts) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        numbers.push_back(n);
    }
    return numbers;
}

} // namespace

std::optional<QSize> parseWindowSize(const QString& text)
{
    // Only a lower-case x separates the sides: "390x844" gives 390 by 844, while "390X844", "0x10"
    // and "9000x10" give nothing.
    const QStringList parts = text.split('x');
    bool w = false, h = false;
    const QSize size = parts.size() == 2 ? QSize(parts[0].toInt(&w), parts[1].toInt(&h)) : QSize();
    // Far beyond any screen, a window would only exhaust memory drawing itself.
    constexpr int largest = 8192;
    if (!w || !h || size.width() <= 0 || size.height() <= 0 || size.width() > largest || size.height() > largest)
        return std::nullopt;
    return size;
}

namespace {

// The key sequence of a step: Qt's portable text, also with the key names
// written out as the keyboard shortcuts are ("PageDown", "Delete").
QKeySequence keySequence(QString text)
{
    static const std::pair<QString, QString> spelledOut[]{
        {"PageUp", "PgUp"}, {"PageDown", "PgDown"}, {"Delete", "Del"}, {"Escape", "Esc"}};
    // Only whole words are replaced: "Ctrl+PageDown" becomes "Ctrl+PgDown", and a longer word that
    // contains one of the names is left alone.
    for (const auto& [written, portable] : spelledOut)
        text.replace(QRegularExpression("\\b" + written + "\\b"), portable);
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

// A number no less than least, or nothing.
std::optional<int> wholeNumber(const QString& arg, int least)
{
    bool ok = false;
    const int n = arg.toInt(&ok);
    // wait accepts 0 or more and sample accepts 1 or more; "-5", "2.5" and an empty argument give
    // nothing.
    if (!ok || n < least)
        return std::nullopt;
    return n;
}

bool parseTarget(const QString& arg, ScriptStep& step)
{
    // "@doneButton" aims at the object name doneButton and "=Close" at the accessible name Close.
    // A bare @ or = leaves nothing to look for and fails, and anything else must be X,Y.
    if (arg.startsWith('@') || arg.startsWith('=')) {
        step.target = arg.startsWith('@') ? ScriptStep::ByObjectName : ScriptStep::ByText;
        step.text = arg.mid(1);
        return !step.text.isEmpty();
    }
    const auto xy = integers(arg, 2);
    if (!xy)
        return false;
    step.point = QPoint((*xy)[0], (*xy)[1]);
    return true;
}

} // namespace

std::optional<ScriptStep> parseScriptStep(const QString& text, QString& error)
{
    static const std::map<QString, ScriptStep::Kind> kinds{
        {"tap", ScriptStep::Tap},   {"dtap", ScriptStep::DoubleTap}, {"long", ScriptStep::LongPress},
        {"drag", ScriptStep::Drag}, {"swipe", ScriptStep::Swipe},    {"key", ScriptStep::Key},
        {"type", ScriptStep::Type}, {"wait", ScriptStep::Wait},      {"resize", ScriptStep::Resize},
        {"shot", ScriptStep::Shot}, {"dump", ScriptStep::Dump},
        {"sample", ScriptStep::Sample},
    };
    // error is written only on failure and is left untouched when a step is returned.
    const auto fail = [&error](const char* reason) -> std::optional<ScriptStep> {
        error = reason;
        return std::nullopt;
    };
    const qsizetype colon = text.indexOf(':');
    // Only the first colon splits, so "type:a:b" types "a:b". A known kind with no colon at all,
    // such as "tap", is still an unknown step.
    const auto kind = kinds.find(colon < 0 ? text : text.left(colon));
    if (colon < 0 || kind == kinds.end())
        return fail("unknown step");
    const QString arg = text.mid(colon + 1);
    ScriptStep step;
    step.kind = kind->second;
    switch (step.kind) {
    case ScriptStep::Tap:
    case ScriptStep::DoubleTap:
    case ScriptStep::LongPress:
        if (!parseTarget(arg, step))
            return fail("takes X,Y, @NAME or =TEXT");
        return step;
    case ScriptStep::Drag:
        if (const auto p = integers(arg, 4)) {
            step.point = QPoint((*p)[0], (*p)[1]);
            step.end = QPoint((*p)[2], (*p)[3]);
            return step;
        }
        return fail("takes X1,Y1,X2,Y2");
    case ScriptStep::Swipe:
        if (arg == "left" || arg == "right") {
            step.left = arg == "left";
            return step;
        }
        return fail("takes left or right");
    case ScriptStep::Key: {
        step.keys = keySequence(arg);
        const QKeySequence& keys = step.keys;
        // The step is rejected if the sequence is empty or if any key in it is one Qt could not
        // name, such as a misspelt key in "key:Ctrl+Foo".
        bool known = !keys.isEmpty();
        for (int i = 0; i < keys.count(); ++i)
            known = known && keys[i].key() != Qt::Key_unknown;
        if (!known)
            return fail("no key sequence");
        return step;
    }
    case ScriptStep::Type:
        // Any text is accepted, even none: "type:" makes a step that presses no keys.
        step.text = arg;
        return step;
    case ScriptStep::Wait:
        if (const auto ms = wholeNumber(arg, 0)) {
            step.ms = *ms;
            return step;
        }
        return fail("takes milliseconds");
    case ScriptStep::Resize:
        if (const auto size = parseWindowSize(arg)) {
            step.size = *size;
            return step;
        }
        return fail("takes WIDTHxHEIGHT");
    case ScriptStep::Sample:
        if (const auto count = wholeNumber(arg, 1)) {
            step.count = *count;
            return step;
        }
        return fail("takes a number of samples");
    case ScriptStep::Shot:
    case ScriptStep::Dump:
        // The path is taken as given and is opened only when the step runs, so a path that cannot
        // be written fails then, not here.
        step.text = arg;
        if (arg.isEmpty())
            return fail("takes a file name");
        return step;
    }
    return fail("unknown step");
}

} // namespace fb
