// The security of a plan. The check program keeps the domain's choices (the
// unknown initial state, nondeterministic effects) open, fixes the plan's actions,
// and keeps exactly the runs that fail: an action of the plan not executed or a
// forbidden transition (both derive "$abs"), or a last state without the goal.
// The plan is secure when the check program has no answer set.
#pragma once

#include <vector>

#include "generator/model_generator.h"

// 1 when the plan of `model` is secure against `rules` and `constraints` under the
// check method (0 or 1); answered from the plan cache when the plan was checked before.
int isPlanSecure(const GINTERPRET& model, const std::vector<GroundRule>& rules,
                 const std::vector<GroundConstraint>& constraints, int method);

// 1 when the ground program has no answer set; the search stops at the first one.
int hasNoAnswerSet(std::vector<GroundRule>& rules, std::vector<GroundConstraint>& constraints);
