// How the answer-set callback of diagnosis.h prints: each diagnosis as the search
// finds it, or, under a minimality check that can let non-minimal diagnoses
// through, only the minimal ones once the search is over.
#pragma once

// Makes printDiagnosis keep the diagnoses for finishDiagnoses. The search then
// runs to its end whatever "-n=" says: only the minimal diagnoses count.
void keepDiagnosesUntilSearchEnd();
