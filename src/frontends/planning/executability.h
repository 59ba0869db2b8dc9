// Executability conditions of actions that depend on each other in a cycle
// ("executable a if b." and "executable b if a."): such actions are chosen freely
// at each step, their conditions derive "$exec_" atoms, and a step that executes an
// action without its "$exec_" atom is abnormal.
#pragma once

// Whether the executability conditions of actions (positive action literals in
// the if-part of rules whose head is an action) depend on each other in a cycle.
bool actionDependenciesCyclic();

// Rewrites every action-headed rule with an if-part to derive "$exec_" + action
// instead, and adds per such rule a free choice of the action and the rule that
// makes executing it without "$exec_" abnormal.
void rewriteExecutability();
