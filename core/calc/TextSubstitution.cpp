#include "core/calc/TextSubstitution.h"

#include "core/calc/Field.h"
#include "core/calc/IntegerText.h"
#include "core/calc/TextParts.h"
#include "core/calc/Topic.h"
#include "core/value/NumberText.h"

#include <algorithm>
#include <cctype>

namespace fb {
namespace {

constexpr std::string_view kOpen = "[[";
constexpr std::string_view kClose = "]]";
constexpr std::size_t kMaxTagParts = 4;

std::string lowercase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

template <typename T>
void popAboveBottom(std::vector<T>& stack)
{
    if (stack.size() > 1)
        stack.pop_back();
}

} // namespace

TextSubstitution::TextSubstitution(Topic& topic, std::string_view defaultReplacement, SubstitutionOutput& output,
                                   Numbers numbers)
    : topic_(topic), default_(defaultReplacement), output_(output), numbers_(numbers)
{
}

void TextSubstitution::run(std::string_view text)
{
    const std::size_t end = text.size();
    auto nextOpen = [&](std::size_t from) { return std::min(text.find(kOpen, from), end); };

    scanner_ = nextOpen(0);
    output_.appendText(text.substr(0, scanner_));
    while (scanner_ < end) {
        // The scanner stands on "[[": the tag runs to the next "]]", or to
        // the end of the text when it is never closed.
        const std::size_t contentStart = scanner_ + kOpen.size();
        const std::size_t close = std::min(text.find(kClose, scanner_ + 1), end);
        scanner_ = close;
        const auto parts = splitText(text.substr(contentStart, close - contentStart), ".");
        if (parts.size() <= kMaxTagParts) {
            Tag tag{parts[0], parts.size() > 1 ? parts[1] : "value", {parts.begin() + std::min<std::size_t>(parts.size(), 2), parts.end()}};
            handleTag(tag);
        }
        if (scanner_ < end)
            scanner_ += kClose.size();
        const std::size_t open = nextOpen(scanner_);
        if (active())
            output_.appendText(text.substr(scanner_, open - scanner_));
        scanner_ = open;
    }
}

std::string TextSubstitution::answer(Field* field, const std::string& key)
{
    auto result = field ? field->stringForKey(key) : topic_.stringForKey(key);
    return result.value_or("");
}

std::string TextSubstitution::written(Field* field, const std::string& key)
{
    if (numbers_ == Numbers::full && field) {
        if (const auto number = field->numberForKey(key))
            return exactNumberText(*number);
    }
    return answer(field, key);
}

void TextSubstitution::handleTag(const Tag& tag)
{
    if (tag.object == "topic") {
        handleFieldTag(nullptr, tag);
        return;
    }
    if (Field* field = topic_.fieldForId(tag.object)) {
        handleFieldTag(field, tag);
        return;
    }
    if (!handleCalendarTag(tag) && active()) {
        // A tag naming no field stands for a value that is not there, as an
        // unknown key does: equations then read 0 rather than fail.
        output_.appendValue(default_);
    }
}

void TextSubstitution::handleFieldTag(Field* field, const Tag& tag)
{
    const std::string key = lowercase(tag.key);
    const bool honoured = looping() && active();
    if (key == "_loop" || key == "loop") {
        if (honoured)
            startLoop(field, tag);
    } else if (key == "_next" || key == "next") {
        nextPass(field, tag);
    } else if (key == "_if" || key == "if") {
        if (honoured)
            openCondition(tag.object, !tag.arguments.empty() && readNumber(answer(field, tag.arguments[0])) > 0);
    } else if (key == "ifnotempty") {
        if (honoured)
            openCondition(tag.object, !tag.arguments.empty() && !answer(field, tag.arguments[0]).empty());
    } else if (key == "_ifodd" || key == "ifodd") {
        if (honoured)
            openCondition(tag.object, !tag.arguments.empty() && readIntValue(answer(field, tag.arguments[0])) % 2 != 0);
    } else if (key == "ifipad") {
        if (honoured)
            openCondition(tag.object, topic_.isTabletWidth());
    } else if (key == "_else" || key == "else") {
        if (looping() && owner_.back() == tag.object)
            active_.back() = !condition_.back();
    } else if (key == "_endif" || key == "endif") {
        if (looping() && owner_.back() == tag.object) {
            popAboveBottom(active_);
            popAboveBottom(condition_);
            popAboveBottom(owner_);
        }
    } else if (active()) {
        const std::string value = written(field, tag.key);
        output_.appendValue(value.empty() ? default_ : std::string_view(value));
    }
}

void TextSubstitution::startLoop(Field* field, const Tag& tag)
{
    position_.push_back(scanner_);
    loopOwner_.push_back(tag.object);
    const bool runs = answer(field, tag.key) == "YES";
    active_.push_back(runs);
    loop_.push_back(runs);
    topic_.initializeCalcFields();
}

void TextSubstitution::nextPass(Field* field, const Tag& tag)
{
    // The tag goes back to, or ends, only the innermost loop and only when
    // that loop is its own object's; anywhere else (outside every loop, or
    // inside another object's loop) it steps its field and the text after
    // it follows. Going back to another object's loop could restart this
    // object's own loop on every pass.
    const bool ownLoop = loopOwner_.size() > 1 && loopOwner_.back() == tag.object;
    if (looping() && active()) {
        // A database field reset inside its own loop rewinds it for ever;
        // past this many passes in one passage the loop ends instead.
        constexpr std::size_t kMaxPasses = 100000;
        if (answer(field, tag.key) == "YES" && ownLoop && ++passes_ <= kMaxPasses) {
            scanner_ = position_.back();
            topic_.updateCalcFields();
            return;
        }
        if (!ownLoop)
            return;
    } else if (looping() || !ownLoop) {
        return;
    }
    // The loop has ended, or it never ran: in both cases its body ends at its
    // own next tag and the text after it is written again.
    popAboveBottom(active_);
    popAboveBottom(loop_);
    popAboveBottom(position_);
    popAboveBottom(loopOwner_);
}

void TextSubstitution::openCondition(const std::string& owner, bool condition)
{
    owner_.push_back(owner);
    active_.push_back(condition);
    condition_.push_back(condition);
}

bool TextSubstitution::handleCalendarTag(const Tag& tag)
{
    auto argument = [&](std::size_t i) { return i < tag.arguments.size() ? topic_.fieldForId(tag.arguments[i]) : nullptr; };
    Field* start = topic_.fieldForId(tag.key);
    if (tag.object == "businessDays")
        output_.appendValue(formatC("%ld", long(topic_.businessDaysFrom(start, argument(0)))));
    else if (tag.object == "businessDaysTo")
        output_.appendValue(formatNumber("%f", topic_.dateFrom(start, argument(0))));
    else if (tag.object == "weekdayCount")
        output_.appendValue(formatC("%ld", long(topic_.weekdayCountFrom(start, argument(0), argument(1)))));
    else if (tag.object == "dateFromWeekdays")
        output_.appendValue(formatNumber("%f", topic_.dateFrom(start, argument(0), argument(1))));
    else
        return false;
    return true;
}

} // namespace fb
