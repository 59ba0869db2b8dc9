// Action costs: each declaration "a(P) requires R costs W:V where C." becomes a
// cost atom derived when a is executed and a weak constraint over it, so that the
// optimal answer sets are the cheapest plans. Without levels, for example:
//   :~ $costs_a(X,T$,W), 0 < W. [W:1]
//   $costs_a(X,T$,W) :- a(X,T$), p(X), w(X,W).
#pragma once

// Translates the costs of every declaration that has them, in declaration order.
void translateActionCosts();
