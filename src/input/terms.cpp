/*
 * Turns identifiers and numbers from the input into terms, and keeps the tables this depends on:
 * variable numbers, named constants and the integer limit. Variable numbers count up from 0 within
 * one statement and must be reset between statements, while named constants and the limit last
 * across them. Errors are reported, but a term is still returned, so the caller can go on.
 */
#include "input/terms.h"

#include <string>

#include "core/globals.h"
#include "core/option_cells.h"
#include "input/parse_error.h"
#include "input/parse_messages.h"

namespace {

bool beginsWithCapital(std::string_view name) { return !name.empty() && name[0] >= 'A' && name[0] <= 'Z'; }

bool isQuotedString(std::string_view name) {
    return name.size() >= 2 && name.front() == '"' && name.back() == '"';
}

void insertNamedConstant(std::string_view name, TERM value) {
    // On a duplicate name the first value stays.
    if (!NamedConstants.emplace(NAMES_ITEM(name), value).second) errorConstantRedefined(name);
}

}  // namespace

TERM makeTerm(std::string_view identifier) {
    if (!beginsWithCapital(identifier)) return TERM::constant(identifier);
    // The next number is used up only by a new name: X, Y, X get 0, 1, 0.
    auto [position, added] = VariableNumbers.try_emplace(std::string(identifier), nextVariableNumber);
    if (added) ++nextVariableNumber;
    return TERM::variable(position->second);
}

// No name is recorded, so each anonymous variable differs from every other, yet it counts towards
// the variable limit.
TERM makeAnonymousVariable() { return TERM::variable(nextVariableNumber++); }

TERM makeIdentifierTerm(std::string_view identifier) {
    // Named constants are looked up first; only other identifiers are split into variables and
    // constants.
    auto named = NamedConstants.find(identifier);
    return named != NamedConstants.end() ? named->second : makeTerm(identifier);
}

TERM makeIntegerTerm(int value) {
    if (maxInt != -1 && value > maxInt) reportParseError(parse_messages::kNumberOutOfRange);
    // Remembered because the limit may be set after this number was read; defineMaxInt then
    // compares the two.
    if (value > maxIntegerInInput) maxIntegerInInput = value;
    return TERM::integer(value);
}

// The counter and the names belong together: restoring just one could give two variables the same
// number.
VariableNumbering saveVariableNumbering() { return {nextVariableNumber, VariableNumbers}; }

void restoreVariableNumbering(VariableNumbering&& numbering) {
    nextVariableNumber = numbering.next;
    VariableNumbers = std::move(numbering.names);
}

void resetVariableNumbering() {
    nextVariableNumber = 0;
    VariableNumbers.clear();
}

bool tooManyVariables() { return nextVariableNumber > kMaxVariablesPerStatement; }

void checkConstantName(std::string_view name) {
    using namespace parse_messages;
    if (beginsWithCapital(name)) reportParseError(kConstantNameCapital);
    if (isQuotedString(name)) reportParseError(kConstantNameQuoted);
    if (SymbolicConstants.find(name).second)
        reportParseError(std::string(kConstantUsedPrefix).append(name).append(kConstantUsedSuffix));
}

void errorConstantRedefined(std::string_view name) {
    using namespace parse_messages;
    reportParseError(std::string(kConstantRedefinedPrefix).append(name).append(kConstantRedefinedSuffix));
}

void defineNamedConstant(std::string_view name, unsigned number) {
    insertNamedConstant(name, makeIntegerTerm(int(number)));
}

void defineNamedConstant(std::string_view name, std::string_view identifier) {
    if (beginsWithCapital(identifier)) reportParseError(parse_messages::kConstantIsVariable);
    insertNamedConstant(name, TERM::constant(identifier));
}

TERM makeMaxIntTerm() {
    if (maxInt == -1) {
        reportParseError(parse_messages::kMaxIntUnset);
        // Replaces the unset mark -1, so the error is reported once and the term has a usable
        // number.
        maxInt = 0;
    }
    return TERM::integer(maxInt);
}

void defineMaxInt(const TERM& value) {
    using namespace parse_messages;
    if (maxInt != -1) {
        printParseMessage(kMaxIntRedefined);
        return;
    }
    if (!value.isInteger()) {
        reportParseError(kMaxIntNotInteger);
        return;
    }
    maxInt = value.getInt();
    // With 7 already read, a limit of 5 is reported here; numbers read later are checked in
    // makeIntegerTerm.
    if (maxInt < maxIntegerInInput)
        reportParseError(std::string(kMaxIntBelowInputPrefix) + std::to_string(maxIntegerInInput) +
                         kMaxIntBelowInputSuffix);
}

void checkArithmeticAllowed() {
    if (maxInt == -1) reportParseError(parse_messages::kArithmeticWithoutMaxInt);
}
