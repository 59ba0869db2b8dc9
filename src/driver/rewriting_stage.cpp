/*
 * Changes the non-ground program between reading and grounding, working in place on the global
 * rule and constraint tables. The pipeline first reports ignored directives, then runs the
 * rewriting passes, and applies magic sets last if selected. Basic rewriting comes before
 * projection and subsumption, so those two work on its result. A pass that cannot go on ends the
 * process with status 1 instead of returning an error.
 */
#include "driver/rewriting_stage.h"

#include <iostream>
#include <string>

#include "core/exit_routines.h"
#include "core/globals.h"
#include "core/option_cells.h"
#include "core/text_forms.h"
#include "input/import_export.h"
#include "input/query.h"
#include "rewriting/basic_rewriting.h"
#include "rewriting/magic_sets.h"
#include "rewriting/projection.h"
#include "rewriting/subsumption.h"

namespace {

// Internal predicates (aggregates and "#query" excepted) get the first unused name
// "pred" followed by a number; they stay hidden from answer sets. A name whose
// strongly negated form is taken is passed over too: under objects that pair would
// make the output drop the first argument of the user's atoms of that form.
void renameInternalPredicates() {
    for (unsigned k = 0; k < PredicateNames.size(); ++k) {
        if (!PredicateNames.isInternal(k) ||
            PredicateNames.getType(k) == PREDICATE_NAMES::AGGREGATE_PREDICATE ||
            PredicateNames.getItem(k).view() == "#query")
            continue;
        // The global counter moves on with each try and is not reset, so no number is tried twice.
        // With the counter at 3 and "-pred3" taken, the predicate becomes "pred4" and the counter
        // ends at 5.
        std::string name;
        do name = "pred" + std::to_string(auxPredicateCounter++);
        while (PredicateNames.find(name).second || PredicateNames.find("-" + name).second);
        PredicateNames.rename(k, name);
    }
}

[[noreturn]] void refuseMagicSets(const char* message) {
    std::cerr << message << std::endl;
    quit(1);
}

}  // namespace

void noteIgnoredDirectives() {
    if (OdbcImports.empty() && OdbcExports.empty()) return;
    std::cerr << "This build of Quolm does not support ODBC.\n";
    if (!OdbcImports.empty()) std::cerr << "Ignoring #import statements.\n";
    if (!OdbcExports.empty()) std::cerr << "Ignoring #export statements.\n";
    if (!silent) std::cerr << "\n";
    std::cerr.flush();
}

void rewriteProgram(int& usesBuiltins, int& usesAggregates) {
    Timers[BASIC_REWRITING_TIMER].start();
    basicRewriting(Rules, Constraints, WeakConstraints, &usesBuiltins, &usesAggregates);
    Timers[BASIC_REWRITING_TIMER].stop();
    if (optProjectionRewriting) {
        Timers[PROJECTION_REWRITING_TIMER].start();
        // Rules and constraints are tested apart, so a ground part is skipped while the other is
        // still projected. The renaming follows both, so that it also reaches internal predicates
        // either of them adds.
        if (!rulesAreGround) projectRules(Rules);
        if (!constraintsAreGround) projectConstraints(Constraints, Rules);
        renameInternalPredicates();
        Timers[PROJECTION_REWRITING_TIMER].stop();
    }
    if (optSubsumption) {
        Timers[SUBSUMPTION_TIMER].start();
        const int goOn = removeSubsumedRules(Rules);
        Timers[SUBSUMPTION_TIMER].stop();
        // A zero result ends the run here, after the timer has been stopped.
        if (!goOn) quit(1);
    }
}

void applyMagicSets() {
    // This test must come first, since the loop below dereferences the query.
    if (!query) refuseMagicSets("No query supplied. Cannot apply Magic Sets Optimization.");
    for (const TLITERAL<ATOM>& literal : *query) {
        // Variables are looked for before the predicate type, so a literal that fails both tests
        // gets the message on non-ground queries.
        for (const TERM& term : literal.atom.getParams())
            if (term.isVariable())
                refuseMagicSets("Non-ground queries are not supported yet for the Magic Sets Technique.");
        if (literal.atom.getType() == PREDICATE_NAMES::EDB_PREDICATE) {
            std::cerr << "EDB predicates are not allowed in queries (" << literal << ")." << std::endl;
            quit(1);
        }
    }
    magicSets();
}
