// Printing of diagnoses: "Diagnosis:" and the hypotheses i whose atom _sol(i) is
// true, first those decided by grounding (the definite atoms, in set order), then
// those decided by the search (in ground-atom order):
//   Diagnosis: ab(c1) ab(c3)
// followed by a blank line unless "-silent". Several answer sets may choose the
// same hypotheses (the theory alone can have several); each diagnosis is printed
// and counted once.

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iostream>
#include <set>

#include "core/exit_routines.h"
#include "core/option_cells.h"
#include "core/text_forms.h"
#include "driver/answer_set_callbacks.h"
#include "frontends/diagnosis/diagnosis.h"

namespace {

// The diagnoses printed so far, each as its sorted hypothesis indices.
std::set<std::vector<size_t>> printedDiagnoses;

// The index of the hypothesis that a _sol atom chooses. Only the translation makes
// _sol atoms, over the indices 1 to n; anything else is an internal error.
size_t chosenHypothesis(const ATOM& solAtom) {
    if (solAtom.getArity() != 1 || !solAtom.getParam(0).isConstant()) internalError("printDiagnosis");
    const char* text = solAtom.getParam(0).getName();
    const char* end = text + std::strlen(text);
    size_t index = 0;
    const auto [stop, error] = std::from_chars(text, end, index);
    if (error != std::errc() || stop != end || index == 0 || index > Hypotheses.size())
        internalError("printDiagnosis");
    return index;
}

// The chosen hypotheses in the order of printing.
std::vector<size_t> chosenHypotheses(const VATOMSET* trueAtoms, const GINTERPRET* interpretation) {
    std::vector<size_t> chosen;
    const auto [solPredicate, known] = PredicateNames.find("_sol");
    if (!known) return chosen;  // no hypotheses
    if (trueAtoms && solPredicate < trueAtoms->size())
        for (const ATOM& atom : (*trueAtoms)[solPredicate]) chosen.push_back(chosenHypothesis(atom));
    if (interpretation) {
        for (unsigned i = 0; i < groundAtomCount; ++i) {
            if (isTrue(interpretation->values[i]) && GroundAtoms[i].getPredicate() == solPredicate)
                chosen.push_back(chosenHypothesis(GroundAtoms[i]));
        }
    }
    return chosen;
}

bool isNewDiagnosis(std::vector<size_t> chosen) {
    std::sort(chosen.begin(), chosen.end());
    return printedDiagnoses.insert(std::move(chosen)).second;
}

}  // namespace

int printDiagnosis(MODEL_GENERATOR* generator, const VATOMSET* trueAtoms, const GINTERPRET* interpretation) {
    const std::vector<size_t> chosen = chosenHypotheses(trueAtoms, interpretation);
    if (!isNewDiagnosis(chosen)) return 1;
    std::cout << "Diagnosis:";
    for (size_t index : chosen) std::cout << " " << Hypotheses[index - 1].atom;
    std::cout << "\n";
    if (!silent) std::cout << "\n";
    if (generator) countPrintedAnswerSet(*generator);
    return 1;
}
