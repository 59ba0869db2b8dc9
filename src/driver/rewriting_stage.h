// The stages between reading and grounding: the notice on ignored database
// directives, the rewriting passes the options select, and the magic-sets checks.
#pragma once

// "This build of Quolm does not support ODBC." and which directives are ignored, on
// standard error, when the input had #import or #export directives.
void noteIgnoredDirectives();

// Basic rewriting always (it reports built-ins and aggregates), then projection
// rewriting with its "pred" renaming and subsumption checking as the options say.
void rewriteProgram(int& usesBuiltins, int& usesAggregates);

// "-OMS": checks that the query suits the transformation (or ends the run with
// status 1), then rewrites the program for it.
void applyMagicSets();
