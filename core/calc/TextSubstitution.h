// Text substitution: markup holding tags "[[object.key.arg1.arg2]]" becomes
// final text, the tags being answered by the topic's fields. Loop tags repeat
// the passage up to their next tag while the object answers "YES"; condition
// tags keep or drop the passage up to their else or end tag; four calendar
// tags compute dates from fields.
//
// The output is told apart into the content's own text and the values tags
// answer with, so that a query can keep its structure and bind the values.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

class Field;
class Topic;

class SubstitutionOutput {
public:
    virtual ~SubstitutionOutput() = default;
    // Text written by the content.
    virtual void appendText(std::string_view text) = 0;
    // What a tag answered (or the default replacement).
    virtual void appendValue(std::string_view value) = 0;
};

// Collects everything into one string.
class StringOutput final : public SubstitutionOutput {
public:
    explicit StringOutput(std::string& target) : target_(target) {}
    void appendText(std::string_view text) override { target_ += text; }
    void appendValue(std::string_view value) override { target_ += value; }

private:
    std::string& target_;
};

class TextSubstitution {
public:
    // How a tag that stands for a number writes it: printed as text shows it
    // (six decimals), or in full for an equation to compute with.
    enum class Numbers { printed, full };

    // defaultReplacement is written for a tag that answers nothing or an
    // empty text, and for a tag naming no field.
    TextSubstitution(Topic& topic, std::string_view defaultReplacement, SubstitutionOutput& output,
                     Numbers numbers = Numbers::printed);

    void run(std::string_view text);

private:
    struct Tag {
        std::string object;
        std::string key;
        std::vector<std::string> arguments;
    };

    void handleTag(const Tag& tag);
    void handleFieldTag(Field* field, const Tag& tag);
    void startLoop(Field* field, const Tag& tag);
    void nextPass(Field* field, const Tag& tag);
    void openCondition(const std::string& owner, bool condition);
    // Writes a calendar tag's value whatever the active state; false for other names.
    bool handleCalendarTag(const Tag& tag);
    std::string answer(Field* field, const std::string& key);
    // The answer written in place of a tag, numbers as numbers_ says.
    std::string written(Field* field, const std::string& key);

    bool active() const { return active_.back(); }
    bool looping() const { return loop_.back(); }

    Topic& topic_;
    std::string_view default_;
    SubstitutionOutput& output_;
    Numbers numbers_;

    std::size_t scanner_ = 0;
    std::size_t passes_ = 0; // loop passes taken back to a loop's start in this run
    // Each stack starts with one entry that is never removed.
    std::vector<bool> active_{true};       // text is written while the top is true
    std::vector<bool> loop_{true};         // false inside the body of a loop that does not run
    std::vector<bool> condition_{true};    // the innermost condition
    std::vector<std::string> owner_{"topic"}; // the object of the innermost condition
    std::vector<std::size_t> position_{0}; // where the innermost loop's body starts
    std::vector<std::string> loopOwner_{""}; // the object of the innermost loop
};

} // namespace fb
