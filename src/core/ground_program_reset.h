// Starting over with an empty ground program in a process that grounds or builds
// several programs (the unit tests): the per-atom arrays of the graph, the model
// generator and the checker span every interned ground atom, so atoms left over
// from an earlier program make each later one pay for them.
#pragma once

// Empties the ground-atom table and the ground program, and lifts the freeze of
// the table. Earlier GATOMs become meaningless.
void resetGroundProgram();
