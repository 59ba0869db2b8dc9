// The result table of an SQL3 run.
#pragma once

#include <string>

// The relation printed as the result table: the first query's result name, fixed
// when the first ".sql" file is read; empty when none was read.
extern std::string printedResultName;
