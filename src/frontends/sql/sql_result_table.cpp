#include "frontends/sql/sql_result_table.h"

#include <cstring>
#include <iostream>

#include "core/globals.h"
#include "frontends/sql/sql.h"

std::string printedResultName;

namespace {

// Values up to this length get a second tab, so that short columns line up.
constexpr size_t kShortName = 7;

void printValue(const TERM& value) {
    switch (value.kind) {
        case TERM::CONSTANT:
            std::cout << value.getName();
            if (std::strlen(value.getName()) <= kShortName) std::cout << '\t';
            break;
        case TERM::INTEGER:
            std::cout << value.getInt() << '\t';
            break;
        case TERM::VARIABLE:
            std::cout << '_' << value.index;
            break;
        case TERM::NULLCONST:
            std::cout << "NullConst";
            break;
    }
    std::cout << '\t';
}

}  // namespace

// One line per row, in the atom order of the result relation: each value followed
// by one tab, short ones by two.
void printSQLResult(const VATOMSET& trueAtoms) {
    if (printedResultName.empty()) return;
    const auto [predicate, found] = PredicateNames.find(printedResultName);
    if (!found || predicate >= trueAtoms.size()) return;
    for (const ATOM& row : trueAtoms[predicate]) {
        for (const TERM& value : row.getParams()) printValue(value);
        std::cout << '\n';
    }
    std::cout.flush();
}
