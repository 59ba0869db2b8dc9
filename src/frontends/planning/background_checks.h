// What the background knowledge (the ordinary program files beside the ".plan"
// files) must not contain, and which names it must leave to the planning problem.
#pragma once

// Ends the run with status 1 on weak constraints or aggregates in the background
// knowledge and on fluent or action names it uses; warns when it is unstratified
// or disjunctive.
void checkBackgroundKnowledge();
