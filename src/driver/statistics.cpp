/*
 * Computes size figures for the program and prints them, with the timers, on standard error, apart
 * from the answers on standard output. The grounding statistics compare the program before
 * grounding with what grounding left of it; they need interpretationSize, which the pipeline sets
 * just before. The closing statistics come at the end of a run and accept a null generator when no
 * search took place. The statistics level selects between a short and a detailed form in both.
 */
#include "driver/statistics.h"

#include <algorithm>
#include <iostream>
#include <string_view>

#include "core/option_cells.h"
#include "core/text_forms.h"
#include "frontends/planning/planning.h"

namespace {

// The label "Plan sec.checks/cache hits" has exactly 26 characters and gets no padding. A longer
// one would not be cut but would push its value to the right.
constexpr size_t kLabelWidth = 26;

// The label padded with blanks to the label width, then ": ".
std::ostream& label(std::ostream& out, std::string_view text) {
    out << text;
    for (size_t i = text.size(); i < kLabelWidth; ++i) out << ' ';
    return out << ": ";
}

// Exponent 0 gives 1 for any base, so a rule without variables counts as one instance. The product
// is unsigned and wraps beyond that range.
unsigned power(unsigned base, size_t exponent) {
    unsigned result = 1;
    while (exponent--) result *= base;
    return result;
}

// Distinct variable numbers among the arguments of the atoms (aggregates skipped).
template <class L>
void collectVariables(const TCONJUNCTION<L>& body, std::vector<unsigned>& variables) {
    for (const L& literal : body)
        for (const TERM& term : literal.atom.getParams())
            if (term.isVariable()) variables.push_back(term.index);
}

// Sorting brings equal numbers together, which std::unique needs: 3, 1, 3 becomes 1, 3, 3 and
// counts 2. The vector keeps its length and its leftover tail, so callers clear it before using it
// again.
size_t countDistinct(std::vector<unsigned>& variables) {
    std::sort(variables.begin(), variables.end());
    return std::unique(variables.begin(), variables.end()) - variables.begin();
}

// Adds up the sizes of the ground sets of the aggregates in a body. An aggregate without a
// function or without a ground set adds nothing, and a set reached through two literals is counted
// for both.
template <class L>
unsigned aggregateElements(const TCONJUNCTION<L>& body) {
    unsigned elements = 0;
    for (const L& literal : body) {
        const ATOM& atom = literal.atom.getAtom();
        if (!atom.isAggregate()) continue;
        const AGGREGATEFUNCTION* function = atom.getAggregate().getFunction();
        const AGGREGATESET* set = function ? function->getGroundSet() : nullptr;
        if (set) elements += unsigned(set->size());
    }
    return elements;
}

// Symbolic constants and integers interned so far.
unsigned residualUniverse() { return SymbolicConstants.size() + IntegerConstants.size(); }

// EDB holds its facts in several sets, so the sizes are summed.
unsigned factCount() {
    unsigned facts = 0;
    for (const ATOMSET& atoms : EDB) facts += unsigned(atoms.size());
    return facts;
}

const char* yesNo(int flag) { return flag ? "yes" : "no"; }

// The sum of two timers, with the microseconds carried into the seconds.
TIMER sum(const TIMER& a, const TIMER& b) {
    TIMER total;
    total.seconds = a.seconds + b.seconds;
    total.microseconds = a.microseconds + b.microseconds;
    // One carry is enough, as two normalized timers give at most 1999998 microseconds. For
    // example, 1 s 700000 plus 2 s 500000 is first 3 s 1200000, then 4 s 200000.
    if (total.microseconds > 999999) {
        ++total.seconds;
        total.microseconds -= 1000000;
    }
    return total;
}

// The total time plus the generator's timer, or "n/a" when the generator found nothing.
void printAnswerSetTime(std::ostream& out, std::string_view text, const MODEL_GENERATOR* generator,
                        const TIMER MODEL_GENERATOR::*timer) {
    // The member pointer picks which of the generator's timers is added, so one function serves
    // both the first and the total time. Without a generator both lines show the same total time.
    label(out, text);
    if (!generator)
        out << Timers[TOTAL_TIMER];
    else if (generator->answerSetsComputed != 0)
        out << sum(Timers[TOTAL_TIMER], generator->*timer);
    else
        out << "n/a";
    out << "\n (including instantiation)\n";
}

// Without a search the generator's timer lines still appear, at zero: those of a
// generator over an empty program (model checks on, no callbacks, no levels).
void printIdleGeneratorTimers(std::ostream& out) {
    // The generator is given the addresses of these locals, so they are declared before it and
    // outlive it.
    std::vector<TRULE<GATOM, TLITERAL<GATOM>>> noRules;
    std::vector<TCONSTRAINT<TLITERAL<GATOM>>> noConstraints;
    std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>> noWeakConstraints;
    const std::vector<unsigned> noHeuristics;
    const unsigned allModels = 0;
    const MODEL_GENERATOR idle(&noRules, &noConstraints, &noWeakConstraints, nullptr, nullptr, nullptr,
                               &allModels, nullptr, 2, nullptr, nullptr, false, nullptr, false, false, false,
                               false, 0, 0, noHeuristics, noHeuristics);
    idle.printTimers(out);
}

}  // namespace

// Counts the atoms that could be formed from the predicates of one type with `universe` constants:
// with 3 constants, predicates of arity 0 and 2 give 1 + 9 = 10.
unsigned herbrandBaseSize(PREDICATE_NAMES::TYPE type, unsigned universe) {
    unsigned size = 0;
    // Predicates numbered below 10 are left out whatever their type.
    for (unsigned p = 10; p < PredicateNames.size(); ++p)
        if (PredicateNames.getType(p) == type) size += power(universe, PredicateNames.getArity(p));
    return size;
}

// The number of instances if each variable took every constant. Head and body variables are
// counted together, so one occurring in both counts once: p(X,Y) :- q(X), r(Y,Z) has 3 variables
// and gives 64 instances over 4 constants.
unsigned fullGroundingSize(const std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules, unsigned universe) {
    unsigned size = 0;
    std::vector<unsigned> variables;
    for (const auto& rule : rules) {
        // The buffer is shared by all rules to save allocations; clearing it keeps the count per
        // rule.
        variables.clear();
        if (rule.body) collectVariables(*rule.body, variables);
        if (rule.head)
            for (const ATOM& atom : *rule.head)
                for (const TERM& term : atom.getParams())
                    if (term.isVariable()) variables.push_back(term.index);
        size += power(universe, countDistinct(variables));
    }
    return size;
}

// The same estimate for constraints, which have only a body: one with 2 distinct variables over 4
// constants adds 16, one without variables adds 1.
unsigned fullConstraintGroundingSize(const std::vector<TCONSTRAINT<TLITERAL<ATOM>>>& constraints,
                                     unsigned universe) {
    unsigned size = 0;
    std::vector<unsigned> variables;
    for (const auto& constraint : constraints) {
        variables.clear();
        collectVariables(constraint.getBody(), variables);
        size += power(universe, countDistinct(variables));
    }
    return size;
}

unsigned structuralSize(const std::vector<TRULE<GATOM, TLITERAL<GATOM>>>& rules,
                        const std::vector<TCONSTRAINT<TLITERAL<GATOM>>>& constraints,
                        const std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>>& weakConstraints) {
    unsigned size = 0;
    for (const auto& rule : rules) {
        // The head is read without a test, so each ground rule must have one, while the body may
        // be absent. A rule with 2 head atoms and 3 body literals, one of them an aggregate over 4
        // elements, adds 2 + 3 + 4 = 9.
        size += unsigned(rule.head->size());
        if (rule.body) size += unsigned(rule.body->size()) + aggregateElements(*rule.body);
    }
    for (const auto& constraint : constraints)
        size += unsigned(constraint.size()) + aggregateElements(constraint.getBody());
    for (const auto& constraint : weakConstraints) size += unsigned(constraint.size());
    return size;
}

void printGroundingStatistics() {
    std::ostream& out = std::cerr;
    out << "\n\nOptions: "
        << "  ORb = " << optBasicRewriting << "  ORp = " << optProjectionRewriting
        << "  ORdr = " << optDeleteFalseBodyRules << "  OMS = " << optMagicSets << "  OS = " << optSubsumption
        << "  OGp = " << optPropositionalGrounder << "  OGo = " << optBodyReordering
        << "  OGs = " << optSemiNaive << "  OH = " << optHeuristics << "  OPf = " << optPartialCheckForwards
        << "\n\n";
    // Level 1 prints just the three residual counts. The other branch also raises the universe to
    // powers for each predicate, rule and constraint, so it does more work.
    if (statsLevel == 1) {
        out << "\nResidual Instantiation\n";
        label(out, " Rules") << GroundRules.size() << "\n";
        label(out, " Constraints") << GroundConstraints.size() << "\n";
        label(out, " Weak Constraints") << GroundWeakConstraints.size() << "\n";
    } else {
        // The universe is taken after grounding and used for all the estimates below, which makes
        // them comparable with each other.
        const unsigned universe = residualUniverse();
        out << "\n";
        label(out, "Predicates") << PredicateNames.size() << "\n";
        // The addition binds tighter than <<, so one number is printed: the bases of input and
        // derived predicates together.
        label(out, "|Herbrand Base|") << herbrandBaseSize(PREDICATE_NAMES::EDB_PREDICATE, universe) +
                                             herbrandBaseSize(PREDICATE_NAMES::IDB_PREDICATE, universe)
                                      << "\n";
        label(out, "|Residual Herbrand Univ.|") << universe << "\n";
        label(out, "|Residual Herbrand Base|") << interpretationSize << "\n";
        label(out, "Facts (EDB)") << factCount() << "\n";
        // These are the rules as rewriting left them, not as the user wrote them.
        label(out, "Rules (IDB)") << Rules.size() << "\n";
        label(out, " are ground?") << yesNo(rulesAreGround) << "\n";
        label(out, " full grounding") << fullGroundingSize(Rules, universe) << "\n";
        label(out, " actual grounding") << GroundRules.size() << "\n";
        label(out, "Constraints") << Constraints.size() << "\n";
        label(out, " are ground?") << yesNo(constraintsAreGround) << "\n";
        label(out, " full grounding") << fullConstraintGroundingSize(Constraints, universe) << "\n";
        label(out, " actual grounding") << GroundConstraints.size() << "\n";
        label(out, "Weak Constraints") << WeakConstraints.size() << "\n";
        label(out, " (actual) grounding") << GroundWeakConstraints.size() << "\n";
    }
    // structuralSize sees only the ground program, so the input facts are added here, each as one.
    label(out, "Structural Size") << structuralSize(GroundRules, GroundConstraints, GroundWeakConstraints) +
                                         factCount()
                                  << "\n";
}

void printStatistics(const MODEL_GENERATOR* generator) {
    std::ostream& out = std::cerr;
    // A generator prints its own figures first; the lines after it appear in either case.
    if (generator) generator->printStatistics(out);
    printAnswerSetTime(out, "Time for first answer set", generator, &MODEL_GENERATOR::firstAnswerSetTimer);
    printAnswerSetTime(out, "Time for all answer sets", generator, &MODEL_GENERATOR::totalTimer);
    if (statsLevel == 2) {
        label(out, "Parsing") << Timers[PARSING_TIMER] << "\n";
        label(out, "Rewriting-Basic") << Timers[BASIC_REWRITING_TIMER] << "\n";
        label(out, "Rewriting-Projection") << Timers[PROJECTION_REWRITING_TIMER] << "\n";
        label(out, "SubsumptionChecking") << Timers[SUBSUMPTION_TIMER] << "\n";
    }
    label(out, "Instantiation time") << Timers[INSTANTIATION_TIMER] << "\n";
    if (statsLevel == 2) {
        label(out, " Depgraph") << Timers[DEPGRAPH_TIMER] << "\n";
        label(out, " Postprocessing") << Timers[POSTPROCESSING_TIMER] << "\n";
        label(out, " Constraints") << Timers[CONSTRAINTS_TIMER] << "\n";
        // Only the low bit of planningMode matters here: 3 passes the test, 2 does not.
        if (generator && frontend == 7 && (planningMode & 1))
            label(out, "Plan sec.checks/cache hits") << secureChecksDone << "/" << planCacheHits << "\n";
    }
    // Both branches go through the generator's printTimers, so the report has the same timer lines
    // with and without a search.
    if (generator)
        generator->printTimers(out);
    else
        printIdleGeneratorTimers(out);
    out << "\n(Timers are informational only and must not be used for benchmarks.  See\n"
           "README.md in the source distribution for further information.)\n";
}
