// The constraints that strong negation implies: p(X) and -p(X) never hold together.
#pragma once

// For every strongly negated predicate -p read (ascending index) whose p is known
// with the same arity, appends ":- p(X0,...), -p(X0,...)." when both are classified.
// A strongly negated predicate with arguments makes the constraints non-ground.
// Every pair seen with different arities is reported; then the run ends with status 1.
// Each pair gets its constraint once, however often this runs: a front-end that
// needs the constraints among the theory's own adds them before the driver does.
void addStrongNegationConstraints();
