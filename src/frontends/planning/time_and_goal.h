// The plan length, the time facts and the goal of the translated problem.
#pragma once

// Fixes planLength: the goal's plan length, else the option's, else 0 (with a
// warning); warns when "#maxint" is below it.
void fixPlanLength();

// The facts $time(0..L), $actiontime(0..L-1) and $nexttime(t,t+1) for t < L.
void addTimeFacts();

// Every plan reaches the goal in state L:
//   $goal :- g1(...,L), ..., gn(...,L).   :- not $goal.
// Ends the run when there is no goal, when a goal literal is no fluent, or when
// the goal is unsafe.
void translateGoal();

// Gives "$abs" and "$goal" ground atoms before grounding, so that the plan checks
// find them whether or not a rule derives them.
void internSpecialAtoms();
