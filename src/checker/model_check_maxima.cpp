/*
 * Defines and prints maxima that ModelChecker raises from zero through std::max, so a report
 * before the first check shows zeros.
 */
#include "checker/model_check_maxima.h"

#include <iostream>

double worstCheckTime = 0;
double worstInnerCheckTime = 0;
unsigned maxInnerCheckAtoms = 0;

void printModelCheckerMaxima() {
    std::cerr << "Worst single MC time      : " << worstCheckTime << "s" << std::endl;
    std::cerr << "Worst single inner MC time: " << worstInnerCheckTime << "s" << std::endl;
    std::cerr << "Max. atoms for inner MC   : " << maxInnerCheckAtoms << std::endl;
}
