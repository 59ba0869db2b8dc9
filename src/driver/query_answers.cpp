/*
 * Prints the query and the outcome of brave (frontend 1) or cautious (frontend 2) reasoning. The
 * two globals carry the state from the search to the exit: a printed verdict silences the final
 * one, and a collected answer set of indices is turned back into atoms through GroundAtoms.
 */
#include "driver/query_answers.h"

#include <algorithm>
#include <iostream>

#include "core/globals.h"
#include "core/option_cells.h"
#include "core/text_forms.h"
#include "input/query.h"

int verdictPrinted = 0;
std::unique_ptr<GINTERPRET> queryAnswers;

namespace {

void printAnswerLine(std::ostream& out, const ATOM& atom) {
    const std::span<const TERM> params = atom.getParams();
    print_list(out, params.begin(), params.end(), ", ");
    out << "\n";
}

}  // namespace

void printQueryText(std::ostream& out) {
    if (query) print_list(out, query->begin(), query->end(), ", ");
}

void printQueryAnswers(std::ostream& out, const VATOMSET& atoms, const GINTERPRET& answers) {
    const auto [queryPredicate, known] = PredicateNames.find("#query");
    if (!known) return;  // no atom can be an answer
    // The vector is indexed by predicate number and may be shorter than the predicate table.
    if (queryPredicate < atoms.size())
        for (const ATOM& atom : atoms[queryPredicate]) printAnswerLine(out, atom);
    // The smaller size keeps both GroundAtoms[i] and values[i] in range: with sizes 5 and 3, only
    // indices 0 to 2 are visited.
    const unsigned count = std::min<size_t>(interpretationSize, answers.values.size());
    for (unsigned i = 0; i < count; ++i) {
        const ATOM& atom = GroundAtoms[i];
        if (atom.getPredicate() == queryPredicate && isTrue(answers.values[i])) printAnswerLine(out, atom);
    }
}

void printFinalVerdict() {
    if (verdictPrinted || (frontend != 1 && frontend != 2)) return;
    if (queryIsGround) {
        printQueryText(std::cout);
        // No verdict so far means that no answer set has settled the query, which leaves false for
        // brave and true for cautious reasoning.
        std::cout << (frontend == 1 ? " is bravely false." : " is cautiously true.") << "\n";
    } else if (queryAnswers) {
        printQueryAnswers(std::cout, GroundInterpretation.trueAtoms, *queryAnswers);
    } else {
        std::cout << "No stable model found.\n";
    }
}
