/*
 * Checks equations against the scope of their topic. checkEquation parses every non-blank equation
 * with Evaluator; a new-style one also has its substitution tags checked and both of the formulas
 * takeBranches can choose parsed, while an old-style one has its variable names, found by
 * variablesIn, compared with the TopicScope that checkTopic and the db fields fill (field ids,
 * value types, database column names). checkOldStyleNames adds a topic-wide check: when any
 * old-style calc or lookup exists, each value-holding field id and each database column name must
 * be usable as a variable.
 */
#include "app/content/LibraryChecker.h"

#include "app/content/SubstitutionTags.h"
#include "core/expr/CharClass.h"
#include "core/expr/Evaluator.h"
#include "core/expr/Functions.h"
#include "core/expr/SymbolTable.h"

#include <algorithm>
#include <cstdlib>

namespace fb::content {
namespace {

// The value types an old-style equation receives as variables.
const std::set<std::string> kVariableTypes = {"numeric", "text", "money", "feet", "angle", "inches"};

// One occurrence of a name in an equation, in the order it appears.
struct NameUse {
    std::string name;
    bool assigned = false; // followed by "="
};

// A linear search of the expression function table.
bool isFunctionName(const std::string& name)
{
    for (const auto& function : expr::functions())
        if (function.name == name)
            return true;
    return false;
}

// The variable names an equation reads or assigns, in order; numbers are
// skipped as the language reads them (so the e of 1e3 is no name).
std::vector<NameUse> variablesIn(const std::string& equation)
{
    std::vector<NameUse> names;
    std::size_t i = 0;
    while (i < equation.size()) {
        const char c = equation[i];
        if (expr::isDigit(c) || c == '.') {
            char* end = nullptr;
            std::strtod(equation.c_str() + i, &end);
            // strtod skips a whole number such as 1e3 in one step; the max forces progress of at
            // least one character when strtod takes nothing, as for a lone ".".
            i = std::max<std::size_t>(i + 1, std::size_t(end - equation.c_str()));
        } else if (expr::isLetter(c)) {
            std::size_t end = i;
            while (end < equation.size() && (expr::isLetter(equation[end]) || expr::isDigit(equation[end])))
                ++end;
            NameUse use{equation.substr(i, end - i)};
            i = end;
            // Blanks are skipped to find an "=" after the name, so both "a=2" and "a = 2" count as
            // assigning a.
            while (end < equation.size() && (equation[end] == ' ' || equation[end] == '\t'))
                ++end;
            // Function names such as a call's name are not variables and are left out.
            if (!isFunctionName(use.name)) {
                use.assigned = end < equation.size() && equation[end] == '=';
                names.push_back(use);
            }
        } else {
            ++i;
        }
    }
    return names;
}

// Fields whose value an old-style equation sees as a variable named by the id.
bool holdsEquationValue(const std::string& fieldType)
{
    return fieldType == "entry" || fieldType == "calc" || fieldType == "lookup" || fieldType == "list" ||
           fieldType == "loop" || fieldType == "text";
}

} // namespace

void LibraryChecker::checkEquation(const TopicScope& scope, const std::string& equation, bool oldStyle,
                                   const Place& place)
{
    // A blank equation has nothing to check.
    if (equation.find_first_not_of(" \t") == std::string::npos)
        return;
    if (!oldStyle)
        checkTags(scope, equation, place);
    // A new-style equation may choose its formula by conditions: each
    // choice must parse.
    const std::vector<std::string> texts = oldStyle ? std::vector<std::string>{equation}
                                                    : std::vector<std::string>{takeBranches(equation, "0", true),
                                                                               takeBranches(equation, "0", false)};
    // For a new-style equation these are the two formulas the conditions can choose between, with
    // tags read as 0; either may be blank.
    for (const std::string& text : texts) {
        if (text.find_first_not_of(" \t") == std::string::npos)
            continue;
        // Only the first formula that fails to parse is reported, and the name checks below are
        // then skipped.
        if (auto result = Evaluator().evaluate(text); result.error) {
            report(place, "the equation \"" + equation + "\" does not parse (" + *result.error + ")");
            return;
        }
    }
    if (!oldStyle)
        return;
    // Names are visited in order, so an assignment covers only the uses after it: in "x = 2; y =
    // x" the read of x is accepted. pi starts out assigned.
    std::set<std::string> assigned{"pi"};
    // A read is accepted when the name was assigned earlier or is a database column name;
    // otherwise it must be a field id, and a field whose value type is not one old-style equations
    // receive is reported as reading 0.
    for (const auto& use : variablesIn(equation)) {
        if (use.assigned)
            assigned.insert(use.name);
        else if (assigned.count(use.name) || scope.columnNames.count(use.name))
            continue;
        else if (!scope.fieldIds.count(use.name))
            report(place, "the equation uses " + use.name + ", which is no field of the topic and reads as 0");
        else if (auto type = scope.valueTypes.find(use.name);
                 type != scope.valueTypes.end() && !kVariableTypes.count(type->second))
            report(place, "the equation uses " + use.name + ", whose " + type->second +
                              " value reads as 0 in old-style equations (write [[" + use.name + ".value]] in a "
                              "new-style one)");
    }
}

// A calc or lookup counts as old-style when oldStyle is absent or "YES"; a calc whose units are
// text-entry is excluded, since checkField treats it as text.
void LibraryChecker::checkOldStyleNames(const TopicScope& scope, const PlistDict& topic)
{
    auto fields = topic.getArray("fields");
    bool anyOldStyle = false;
    for (std::size_t i = 0; fields && i < fields->size(); ++i) {
        auto field = fields->dictAt(i);
        const std::string type = field ? field->stringOr("fieldType", "") : "";
        anyOldStyle = anyOldStyle || ((type == "calc" || type == "lookup") &&
                                      field->stringOr("oldStyle", "YES") == "YES" && entryOfField(*field) != "text");
    }
    if (!anyOldStyle)
        return;
    // Every value is assigned to its field id before an old-style equation
    // runs; one id the language cannot assign fails them all.
    auto usable = [](const std::string& name) { return expr::isName(name) && !isFunctionName(name); };
    // fields is not null here: anyOldStyle can only become true inside the loop above, which needs
    // fields.
    for (std::size_t i = 0; i < fields->size(); ++i) {
        auto field = fields->dictAt(i);
        if (!field)
            continue;
        const std::string id = field->stringOr("fieldId", "");
        if (!id.empty() && holdsEquationValue(field->stringOr("fieldType", "")) && !usable(id))
            report(fieldPlace(scope.topicId, *field, i),
                   "the field id " + id + " cannot be an equation variable, so the old-style equations of the topic fail");
    }
    // These names are the db field id joined to a column name, as checkField stores them.
    for (const auto& name : scope.columnNames)
        if (!usable(name))
            report({"topic " + scope.topicId, scope.topicId},
                   "the database column name " + name + " cannot be an equation variable, so the old-style equations "
                   "of the topic fail");
}

} // namespace fb::content
