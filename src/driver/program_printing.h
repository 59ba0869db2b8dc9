// The program dumps of the printing options and the "-instantiate" output, on
// standard output.
#pragma once

// "--print-edb", "--print-idb", "--print-constraints", "--print-wconstraints": the
// program as rewriting left it (`mask` holds PrintMaskBit values).
void printProgramBeforeGrounding(unsigned mask);

// "--print-gidb", "--print-gconstraints", "--print-gwconstraints", "--print-interpret":
// the ground program and the interpretation left by grounding.
void printProgramAfterGrounding(unsigned mask);

// "-instantiate": the input facts (under "-facts"), the facts derived by grounding and
// the residual ground program as a program text; under "-satlike" the table of
// ground-atom indices follows.
void printInstantiation();
