// Bounds on the number of actions executed at one time step, from the options
// "-planminactions=" and "-planmaxactions=" and the statement "noConcurrency".
#pragma once

// Adds the constraints of the bounds; ends the run when the bounds contradict
// each other or cannot be written for actions with that many parameters.
void boundActionsPerStep();

// Projects every action onto "$proj_action" and bounds the number of distinct
// projected tuples per step with one #count constraint.
void constrainNumberOfActions();

// At most one action per step, as pairwise constraints: two instances of one
// action, or two different actions, never at the same step.
void processNoConc();
