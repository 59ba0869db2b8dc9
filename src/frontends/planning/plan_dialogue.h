// The yes/no questions of the interactive planning mode ("-FP").
#pragma once

// Writes a line end and the question on standard output and reads one whole line
// of standard input; true when it begins with "y". End of input answers "no".
bool askYesNo(const char* question);
