// The predicate table: name -> index, and per predicate its arity, TYPE and
// internal flag. Strong negation is part of the name ("-p" is a predicate of its own).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/names_table.h"

class PREDICATE_NAMES {
  public:
    enum TYPE : int {
        UNCLASSIFIED = 0,         // not yet classified
        EDB_PREDICATE = 1,        // defined by facts only
        IDB_PREDICATE = 2,        // defined by rules
        BUILTIN_PREDICATE = 3,    // the ten built-ins, indices 0 to 9
        AGGREGATE_PREDICATE = 4,  // an aggregate kind such as "#count", arity 0
        LOOKUP_ONLY = 5           // registration meant as a look-up; never recorded as a TYPE of its own
    };

    explicit PREDICATE_NAMES(unsigned first = 0) : names_(first) {}

    // Registers a new predicate or checks a known one. The result's flag is false
    // when a known predicate has another arity, or another TYPE that is not
    // UNCLASSIFIED; nothing changes then. A known UNCLASSIFIED predicate takes `type`.
    std::pair<unsigned, bool> add(std::string_view name, unsigned arity, TYPE type);

    // (index, true) for a registered name, (0, false) otherwise.
    std::pair<unsigned, bool> find(std::string_view name) const { return names_.find(name); }

    // Gives the predicate a new name that is not registered yet (the projection
    // rewriting's "pred" names); its TYPE, arity and internal flag stay.
    void rename(unsigned index, std::string_view name) { names_.rename(index, name); }

    const char* getName(unsigned index) const { return names_[index].c_str(); }
    const NAMES_ITEM& getItem(unsigned index) const { return names_[index]; }
    unsigned getArity(unsigned index) const { return arities_[index - names_.firstIndex()]; }
    void setArity(unsigned index, unsigned arity) { arities_[index - names_.firstIndex()] = arity; }
    TYPE getType(unsigned index) const { return types_[index - names_.firstIndex()]; }
    void setType(unsigned index, TYPE type) { types_[index - names_.firstIndex()] = type; }
    bool isInternal(unsigned index) const { return internal_[index - names_.firstIndex()]; }

    unsigned size() const { return names_.size(); }
    unsigned firstIndex() const { return names_.firstIndex(); }

    // Every index, ordered by name byte-wise (index order is registration order).
    std::vector<unsigned> indicesInNameOrder() const;

  private:
    NAMESTABLE<NAMES_ITEM> names_;   // name <-> index
    std::vector<TYPE> types_;        // by index - first
    std::vector<unsigned> arities_;  // by index - first
    std::vector<bool> internal_;     // by index - first: hidden from output, renamed by projection
};

extern PREDICATE_NAMES PredicateNames;

// The name with strong negation toggled: "-p" for "p", "p" for "-p".
std::string complementName(std::string_view name);
