/*
 * Writes the chosen parts of the non-ground program from the global containers to standard output,
 * each element in its own text form.
 */
#include "input/program_dump.h"

#include <iostream>

#include "core/globals.h"
#include "core/text_forms.h"

namespace {

template <class CONTAINER>
void printLines(const CONTAINER& elements) {
    print_list(std::cout, elements.begin(), elements.end(), "\n");
    std::cout << "\n";
}

}  // namespace

void printProgram(bool facts, bool rules, bool constraints, bool weakConstraints) {
    if (facts) {
        std::cout << "{";
        // `EDB` is indexed by predicate number, so the facts come out grouped by predicate.
        for (const ATOMSET& set : EDB) {
            for (const ATOM& atom : set) std::cout << atom << " ";
        }
        std::cout << "}\n";
    }
    if (rules) printLines(Rules);
    if (constraints) printLines(Constraints);
    if (weakConstraints) printLines(WeakConstraints);
    std::cout.flush();
}
