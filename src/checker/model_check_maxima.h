// The worst cases over all model checks of the process, for "-stats++".
#pragma once

extern double worstCheckTime;         // seconds of the slowest model check
extern double worstInnerCheckTime;    // seconds of the slowest check-program search
extern unsigned maxInnerCheckAtoms;   // atoms of the largest check program

// Writes the three maxima to standard error.
void printModelCheckerMaxima();
