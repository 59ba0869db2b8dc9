/*
 * Writes the program and its grounding to standard output as text. The pipeline calls the two
 * mask-driven dumps on either side of grounding, and each writes just the blocks whose bit is set.
 * The instantiation print serves a run that stops after grounding. All three read the global
 * tables as they stand at the call, so what they show depends on when they are called.
 */
#include "driver/program_printing.h"

#include <iostream>

#include "core/exit_routines.h"
#include "core/globals.h"
#include "core/option_cells.h"
#include "core/text_forms.h"
#include "driver/entry_settings.h"

namespace {

// The elements one per line, then a line end (an empty list gives an empty line).
template <class LIST>
void printLines(const LIST& list) {
    print_list(std::cout, list.begin(), list.end(), "\n");
    std::cout << "\n";
}

// Every atom of the sets, each followed by `terminator`.
void printAtoms(const VATOMSET& atoms, const char* terminator) {
    // The terminator also follows the last atom: p and q with ".\n" come out as two complete fact
    // lines.
    for (const ATOMSET& set : atoms)
        for (const ATOM& atom : set) std::cout << atom << terminator;
}

bool isEmpty(const VATOMSET& atoms) {
    // The vector may hold sets without atoms, so its own size does not tell whether there is
    // anything to print.
    for (const ATOMSET& set : atoms)
        if (!set.empty()) return false;
    return true;
}

}  // namespace

void printProgramBeforeGrounding(unsigned mask) {
    if (mask & PrintEdb) {
        std::cout << "{";
        printAtoms(EDB, " ");
        std::cout << "}\n";
    }
    if (mask & PrintIdb) printLines(Rules);
    if (mask & PrintConstraints) printLines(Constraints);
    if (mask & PrintWeakConstraints) printLines(WeakConstraints);
}

void printProgramAfterGrounding(unsigned mask) {
    if (mask & PrintGroundIdb) printLines(GroundRules);
    if (mask & PrintGroundConstraints) printLines(GroundConstraints);
    if (mask & PrintGroundWeakConstraints) printLines(GroundWeakConstraints);
    // With a and b true and c undefined this gives "< {a b } , {c } >".
    if (mask & PrintInterpretation) {
        std::cout << "< {";
        printAtoms(GroundInterpretation.trueAtoms, " ");
        std::cout << "} , {";
        printAtoms(GroundInterpretation.undefinedAtoms, " ");
        std::cout << "} >\n";
    }
}

// Each block is checked once written: a large instantiation into a failing stream
// ends at once.
void printInstantiation() {
    if (printFacts) {
        std::cout << "% EDB facts:\n";
        printAtoms(EDB, ".\n");
        checkOutput();
    }
    // The heading depends on there being atoms; its "%" makes it a comment in the program text.
    if (!isEmpty(GroundInterpretation.trueAtoms))
        std::cout << "% Facts derived to be true in every answer set:\n";
    printAtoms(GroundInterpretation.trueAtoms, ".\n");
    checkOutput();
    if (!GroundRules.empty() || !GroundConstraints.empty() || !GroundWeakConstraints.empty())
        std::cout << "% Residual ground instantiation of the program:\n";
    printLines(GroundRules);
    checkOutput();
    printLines(GroundConstraints);
    checkOutput();
    printLines(GroundWeakConstraints);
    checkOutput();
    // The pipeline sets interpretationSize from GroundAtoms before this call; the loop relies on
    // that to cover the whole table.
    if (printGroundAtomsAsIndex)
        for (unsigned k = 0; k < interpretationSize; ++k) std::cout << k << "\t" << GroundAtoms[k] << "\n";
}
