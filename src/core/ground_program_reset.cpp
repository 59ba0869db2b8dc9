/*
 * Clears the atom table together with the containers that index it, since a leftover GATOM would
 * name whichever atom next takes its number.
 */
#include "core/ground_program_reset.h"

#include "core/globals.h"
#include "core/ground_atom.h"
#include "core/option_cells.h"

void resetGroundProgram() {
    GroundAtoms = GROUND_ATOM_TABLE();
    GroundRules.clear();
    GroundConstraints.clear();
    GroundWeakConstraints.clear();
    ViolatedWeakConstraints.clear();
    GroundInterpretation = INTERPRET();
    groundingDone = 0;
    groundAtomCount = interpretationSize = 0;
}
