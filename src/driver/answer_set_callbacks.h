// The driver's answer-set callbacks (MODEL_CALLBACK): plain printing, brave and
// cautious reasoning. All write to standard output.
#pragma once

#include "generator/model_generator.h"

// Counts one delivered answer set against the "-n" limit: raises the printed count,
// stops the first-answer-set timer at the first one and stops the search when the
// limit is reached. Front-end callbacks count their answers the same way, also
// those they print after the search. True when the limit is reached.
bool countPrintedAnswerSet(MODEL_GENERATOR& generator);

// Plain mode: prints the answer set ("Best model: " or "Current model [maybe not
// optimal]: " under weak constraints, then the cost line). Always goes on.
int printModelCallback(MODEL_GENERATOR* generator, const VATOMSET* trueAtoms,
                       const GINTERPRET* interpretation);

// "-brave": a ground query is bravely true in the first answer set, which is printed
// as evidence and stops the search; a non-ground query collects the union of the
// "#query" atoms over all answer sets.
int braveModelCallback(MODEL_GENERATOR* generator, const VATOMSET* trueAtoms,
                       const GINTERPRET* interpretation);

// "-cautious": a ground query is cautiously false in the first answer set (the
// query's negation made it one); a non-ground query collects the intersection and
// stops the search once nothing can remain.
int cautiousModelCallback(MODEL_GENERATOR* generator, const VATOMSET* trueAtoms,
                          const GINTERPRET* interpretation);
