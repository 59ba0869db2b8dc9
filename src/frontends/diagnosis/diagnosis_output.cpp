// Printing of diagnoses: "Diagnosis:" and the hypotheses i whose atom _sol(i) is
// true, first those decided by grounding (the definite atoms, in set order), then
// those decided by the search (in ground-atom order):
//   Diagnosis: ab(c1) ab(c3)
// followed by a blank line unless "-silent". Several answer sets may choose the
// same hypotheses (the theory alone can have several); each diagnosis is printed
// and counted once. Where the minimality check can let a non-minimal diagnosis
// through, the diagnoses are kept and only the minimal ones printed at the end:
// every non-minimal one that gets through has a minimal one inside it that gets
// through as well.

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
#include "frontends/diagnosis/diagnosis_output.h"

namespace {

// A diagnosis as printed and as its sorted hypothesis indices.
struct FoundDiagnosis {
    std::vector<size_t> chosen;
    std::vector<size_t> sorted;
};

// The diagnoses found so far, each as its sorted hypothesis indices.
std::set<std::vector<size_t>> foundDiagnoses;
bool keepUntilSearchEnd = false;
std::vector<FoundDiagnosis> keptDiagnoses;  // in the order found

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

bool isProperSubset(const std::vector<size_t>& smaller, const std::vector<size_t>& larger) {
    return smaller.size() < larger.size() &&
           std::includes(larger.begin(), larger.end(), smaller.begin(), smaller.end());
}

bool hasKeptProperSubset(const FoundDiagnosis& diagnosis) {
    return std::any_of(keptDiagnoses.begin(), keptDiagnoses.end(), [&](const FoundDiagnosis& other) {
        return isProperSubset(other.sorted, diagnosis.sorted);
    });
}

// Prints one diagnosis; true when that reached the "-n=" limit.
bool printAndCount(const std::vector<size_t>& chosen, MODEL_GENERATOR* generator) {
    std::cout << "Diagnosis:";
    for (size_t index : chosen) std::cout << " " << Hypotheses[index - 1].atom;
    std::cout << "\n";
    if (!silent) std::cout << "\n";
    return generator && countPrintedAnswerSet(*generator);
}

}  // namespace

void keepDiagnosesUntilSearchEnd() { keepUntilSearchEnd = true; }

int printDiagnosis(MODEL_GENERATOR* generator, const VATOMSET* trueAtoms, const GINTERPRET* interpretation) {
    FoundDiagnosis found{chosenHypotheses(trueAtoms, interpretation), {}};
    found.sorted = found.chosen;
    std::sort(found.sorted.begin(), found.sorted.end());
    if (!foundDiagnoses.insert(found.sorted).second) return 1;
    if (keepUntilSearchEnd)
        keptDiagnoses.push_back(std::move(found));
    else
        printAndCount(found.chosen, generator);
    return 1;
}

void finishDiagnoses(MODEL_GENERATOR* generator) {
    for (const FoundDiagnosis& diagnosis : keptDiagnoses)
        if (!hasKeptProperSubset(diagnosis) && printAndCount(diagnosis.chosen, generator)) break;
    keptDiagnoses.clear();
}
