/*
 * Translates one SELECT block into head terms and body literals. The FROM items must be registered
 * first through registerCorrelation; translate then evaluates the select list and the condition,
 * emits the block and clears the state for the next one. Attributes become variables on first use,
 * and equalities merge these variables into classes that may carry a constant. Terms are resolved
 * to their class only in emit, when every equality is known. Queries that cannot be handled end
 * the run with a status that depends on the error.
 */
#include "frontends/sql/sql_block.h"

#include <iostream>
#include <utility>

#include "frontends/sql/sql_errors.h"
#include "frontends/sql/sql_messages.h"
#include "input/literal_kinds.h"
#include "input/terms.h"

using namespace sql_messages;

namespace {

// The largest value, 999999999, fits a 32-bit int, so neither std::stoi nor the negation can
// overflow.
constexpr size_t kMaxDigits = 9;

// The integer a numeral stands for; numerals that are not integers of at most
// nine digits (as the program's own numbers) end the run with status 1.
TERM numberTerm(const std::string& numeral) {
    // The sign is taken off before the digits are counted, so "-12" is checked as "12" and "1.5"
    // is refused for its point.
    const bool negative = numeral.starts_with("-");
    const std::string digits = numeral.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > kMaxDigits ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        statementError() << kNumberPrefix << numeral << kNumberNotInteger << std::endl;
        endTranslation(1);
    }
    const int value = std::stoi(digits);
    return makeIntegerTerm(negative ? -value : value);
}

[[noreturn]] void unsupportedOperator() {
    statementError() << kOtherOperators << std::endl;
    endTranslation(4);
}

void printCorrelationsOf(const std::string& relation, const char* heading, const std::vector<std::string>& correlations) {
    std::cerr << kRelationHeading << '\n' << kListIndent << relation << '\n' << heading << '\n';
    for (const std::string& correlation : correlations) std::cerr << kListIndent << correlation << '\n';
}

}  // namespace

// Records one FROM item. An item without an alias has its relation's name as correlation, and the
// error messages tell the cases apart by that: "r, r" names a relation twice, "r, s AS r" reuses a
// relation's name as alias, and "s AS r, r" names a relation after an alias.
void SqlBlockTranslator::registerCorrelation(const std::string& correlation, const std::string& relation) {
    // try_emplace leaves an existing entry as it is and returns it, so the earlier relation is
    // still there for the message.
    auto [earlier, isNew] = correlations_.try_emplace(correlation, relation);
    if (isNew) {
        relationCorrelations_[relation].push_back(correlation);
        return;
    }
    lineError(kSelectListLinePrefix) << kCorrelationPrefix << correlation << kCorrelationExists << '\n';
    const bool earlierUnaliased = earlier->second == correlation;
    if (correlation != relation && earlierUnaliased)
        std::cerr << kAliasWasRelation << '\n';
    else if (correlation == relation)
        std::cerr << (earlierUnaliased ? kRelationTwice : kRelationWasAlias) << '\n';
    endTranslation(8);
}

// The correlation of an unqualified attribute: the one correlation of the block
// whose relation has the attribute.
std::string SqlBlockTranslator::resolveAttribute(const std::string& attribute) const {
    // These are all relations of the schemas with this attribute; the block may use only some of
    // them, or none.
    const std::vector<std::string>& relations = schemas_.relationsWith(attribute);
    if (relations.empty()) {
        std::cerr << kUndefinedAttribute << attribute << "'" << std::endl;
        endTranslation(1);
    }
    auto correlationsOf = [&](const std::string& relation) -> const std::vector<std::string>* {
        auto found = relationCorrelations_.find(relation);
        return found == relationCorrelations_.end() ? nullptr : &found->second;
    };
    // Finds the first relation with the attribute that is also in the FROM part.
    auto active = relations.begin();
    while (active != relations.end() && !correlationsOf(*active)) ++active;
    if (active == relations.end()) {
        lineError(kLinePrefix) << kAttributePrefix << attribute << kNotInActiveRelation << std::endl;
        endTranslation(2);
    }
    const std::vector<std::string>& correlations = *correlationsOf(*active);
    // Happens when one relation is listed under several names: in "r AS a, r AS b" a bare
    // attribute of r could belong to a or b.
    const bool ambiguousWithin = correlations.size() > 1;
    if (ambiguousWithin) {
        statementError() << kAttributePrefix << attribute << kAmbiguous << '\n'
                         << kSeveralCorrelations << '\n' << kQualifyIt << '\n';
        printCorrelationsOf(*active, kCorrelationsHeading, correlations);
    }
    // The search goes on behind the first match, because a second relation in the block with the
    // same attribute makes the name ambiguous as well.
    auto other = active + 1;
    while (other != relations.end() && !correlationsOf(*other)) ++other;
    const bool ambiguousAcross = other != relations.end();
    if (ambiguousAcross) {
        if (ambiguousWithin)
            std::cerr << kEvenOtherRelations << '\n';
        else
            statementError() << kAttributePrefix << attribute << kAmbiguous << '\n'
                             << kBetterQualify << '\n' << kCandidates << '\n';
        printCorrelationsOf(*active, kCorrelationsOrOneHeading, {correlations.front()});
        for (; other != relations.end(); ++other) {
            if (const std::vector<std::string>* more = correlationsOf(*other))
                printCorrelationsOf(*other, kCorrelationsOrOneHeading, *more);
        }
    }
    // The run ends only after all candidates are printed. Ambiguity within one relation decides
    // the status, 1, even when other relations are involved too; otherwise it is 2.
    if (ambiguousWithin || ambiguousAcross) endTranslation(ambiguousWithin ? 1 : 2);
    return correlations.front();
}

// The term bound to an attribute reference; a new variable on its first reference.
TERM SqlBlockTranslator::bindAttribute(const SqlScalar& reference) {
    // A written qualifier is taken as it stands and checked below, while a bare name has to be
    // resolved to exactly one correlation.
    const std::string& attribute = reference.text;
    const std::string correlation = reference.qualifier.empty() ? resolveAttribute(attribute) : reference.qualifier;
    auto relation = correlations_.find(correlation);
    if (relation == correlations_.end()) {
        lineError(kLinePrefix) << kCorrelationPrefix << correlation << kCorrelationMissing << std::endl;
        endTranslation(9);
    }
    // Only schema attributes get a place in the body; any other would leave its
    // variable unbound.
    if (!schemas_.hasAttribute(relation->second, attribute)) {
        statementError() << kRelationPrefix << relation->second << kNoSuchAttributeMiddle << attribute
                         << kNoSuchAttributeSuffix << std::endl;
        endTranslation(1);
    }
    // Bindings are kept per correlation, not per relation, so in a self-join a.x and b.x get
    // different variables.
    auto [binding, isNew] = bindings_[correlation].try_emplace(attribute);
    if (isNew) {
        // The variable's number is its index in both representative_ and classConstant_, so the
        // two must grow together. A new variable is its own representative and has no constant
        // yet.
        binding->second = TERM::variable(unsigned(representative_.size()));
        representative_.push_back(binding->second.index);
        classConstant_.emplace_back();
    }
    return binding->second;
}

TERM SqlBlockTranslator::evaluateScalar(const SqlScalar& scalar) {
    switch (scalar.kind) {
        case SqlScalar::ATTRIBUTE:
            return bindAttribute(scalar);
        case SqlScalar::NUMBER:
            return numberTerm(scalar.text);
        case SqlScalar::EXPRESSION:
            break;
    }
    unsupportedOperator();
}

// An equality leaves no literal behind; it only merges terms. Other comparisons are stored with
// the terms as they are now, since a later equality may still bind them.
void SqlBlockTranslator::evaluateCondition(const SqlCondition& where) {
    if (where.hasDisjunction) unsupportedOperator();
    for (const SqlComparison& comparison : where.conjuncts) {
        if (comparison.negated) unsupportedOperator();
        const TERM left = evaluateScalar(comparison.left);
        const TERM right = evaluateScalar(comparison.right);
        if (comparison.predicate == BUILTIN_EQUAL)
            unifyBindings(left, right);
        else
            comparisons_.push_back({comparison.predicate, left, right});
    }
}

// Returns the constant of the term's class or else the variable at its root. Constants and roots
// without a constant come back unchanged.
TERM SqlBlockTranslator::resolve(TERM term) {
    if (!term.isVariable()) return term;
    unsigned root = term.index;
    while (representative_[root] != root) root = representative_[root];
    // Points every variable on the path straight at the root: with links 0 to 1 to 2, resolving 0
    // leaves both 0 and 1 linked to 2.
    for (unsigned at = term.index; at != root;) at = std::exchange(representative_[at], root);
    return classConstant_[root].isNull() ? TERM::variable(root) : classConstant_[root];
}

// a = b: the two classes become one (a's joins b's); a constant on either side
// binds the whole class.
void SqlBlockTranslator::unifyBindings(TERM a, TERM b) {
    // After this a variable is a root without a constant, so joining two classes never has
    // constants to reconcile. For x = y AND y = 3, with x as 0 and y as 1, 0 is linked to 1 and 1
    // gets the constant 3, so both resolve to 3.
    a = resolve(a);
    b = resolve(b);
    if (a.isVariable() && b.isVariable()) {
        representative_[a.index] = b.index;
    } else if (a.isVariable()) {
        classConstant_[a.index] = b;
    } else if (b.isVariable()) {
        classConstant_[b.index] = a;
    } else if (a != b) {
        // Reached when two different constants meet, as in x = 1 AND x = 2.
        statementError() << kAlwaysFalse << std::endl;
        endTranslation(3);
    }
}

// Handles the select list before the condition, so its attributes get the lowest variable numbers.
// Correlations are cleared too, so the next block has to register its own FROM items.
SqlBlock SqlBlockTranslator::translate(const std::vector<SqlScalar>& selectList, const SqlCondition& where) {
    for (const SqlScalar& item : selectList) {
        // Caught before evaluateScalar, which would report the expression with its general message
        // on operators.
        if (item.kind == SqlScalar::EXPRESSION) {
            statementError() << kComplexSelectList << std::endl;
            endTranslation(4);
        }
        selectList_.push_back(evaluateScalar(item));
    }
    evaluateCondition(where);
    SqlBlock block = emit();
    clear();
    return block;
}

// Builds the rule parts from the collected state. For r with attributes a, b, c, "SELECT a FROM r
// WHERE b = 5" binds a to variable 0 and b to variable 1, which resolves to 5; the body is r(V0,
// 5, V2) and the head V0.
SqlBlock SqlBlockTranslator::emit() {
    SqlBlock block;
    for (const TERM& item : selectList_) block.head.push_back(resolve(item));
    // Every FROM item stays in the body, referenced or not: an empty relation
    // empties the result.
    unsigned nextFresh = unsigned(representative_.size());
    // Unreferenced attributes get numbers above all bound variables, each its own, so they join
    // with nothing.
    for (const auto& [correlation, relation] : correlations_) {
        const std::map<std::string, TERM>& bound = bindings_[correlation];
        std::vector<TERM> arguments;
        // Arguments follow the schema's attribute order, which fixes the position of each term in
        // the atom.
        for (const std::string& attribute : schemas_.attributesOf(relation)) {
            auto binding = bound.find(attribute);
            arguments.push_back(binding == bound.end() ? TERM::variable(nextFresh++) : resolve(binding->second));
        }
        block.body.emplace_back(false, ATOM(relation, arguments, PREDICATE_NAMES::UNCLASSIFIED));
    }
    for (const Comparison& comparison : comparisons_)
        block.body.emplace_back(false, makeBuiltinAtom(comparison.predicate,
                                                       {resolve(comparison.left), resolve(comparison.right)}));
    return block;
}

// Emptying representative_ also restarts variable numbers at 0, so bindings_ must go with it; an
// old binding would point at a variable of the next block.
void SqlBlockTranslator::clear() {
    correlations_.clear();
    relationCorrelations_.clear();
    bindings_.clear();
    selectList_.clear();
    comparisons_.clear();
    representative_.clear();
    classConstant_.clear();
}
