// TDISJUNCTION: a rule head, its atoms in the order written.
#pragma once

#include <vector>

template <class T>
class TDISJUNCTION : public std::vector<T> {
  public:
    using std::vector<T>::vector;
};
