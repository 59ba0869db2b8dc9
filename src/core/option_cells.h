// Option cells and run-state cells: global words that every subsystem reads.
// The command-line scan writes the option cells; the named stages write the
// run-state cells. Initial values are the built-in defaults.
#pragma once

// ---- option cells (written by the command-line scan) ----
extern int frontend;                 // 0 none, 1 brave, 2 cautious, 3 abductive diagnosis, 4 Reiter's diagnosis, 5 SQL3, 6 planning C, 7 planning K
extern int diagnosisMode;            // 0 plain, 1 subset minimal, 2 single error, 3 minimal cost
extern int planningMode;             // bit set: 1 secure batch, 2 optimistic batch, 4 interactive
extern int secureCheckMethod;        // 0 or 1
extern int soundCheckMethod;         // -1 none, else 0 or 1
extern int completeCheckMethod;      // -1 none, else 0 or 1
extern int planLength;               // -1 not given
extern unsigned minActionsPerStep;   // minimum actions per time step
extern unsigned maxActionsPerStep;   // maximum actions per time step; 0 no bound
extern unsigned planCacheSize;       // plans kept in the plan cache
extern int maxInt;                   // upper bound of the integers; -1 not set
extern int printFacts;               // answer sets and instantiation include the input facts
extern int printGroundAtomsAsIndex;  // ground atoms print as their index
extern int wcTrace;                  // print models that are not yet optimal
extern int costBoundGiven;           // a cost bound was given
extern int silent;                   // no banner, no blank line after each model
extern int verbose;                  // more output
extern int statsLevel;               // 0 none, 1 "-stats", 2 "-stats++"
extern int statsGrounding;           // per-rule grounding trace
extern int waitBeforeExit;           // wait for a line on standard input before exit
extern int optBasicRewriting;
extern int optProjectionRewriting;
extern int optDeleteFalseBodyRules;
extern int optSubsumption;
extern int optMagicSets;
extern int optPropositionalGrounder;
extern int optBodyReordering;        // 0 none, 1 simple, 2 advanced
extern int optSemiNaive;
extern int optHeuristics;
extern int optPartialCheckForwards;
extern unsigned modelCheckMode;
extern int negativePT;
extern unsigned ptCacheSize;
extern int complementaryPT;
extern unsigned combineComplementaryPT;
extern int canChooseComplementaryPT;
extern int useGUS;

// ---- run-state cells (written by the stages named) ----
typedef void (*FrontendHook)();
extern FrontendHook frontendPreHook;   // run once after all input is read
extern FrontendHook frontendPostHook;  // run once after grounding
extern int internalParserInvocation;   // 1 while generated text (not a user file) is parsed
extern int parserErrors;               // counted parse errors
extern unsigned weakConstraintLevels;  // highest level of a weak constraint
extern int maxIntegerInInput;          // largest integer read, -1 none
extern unsigned overrideCounter;       // objects front-end
extern int currentObject;              // index of the object being parsed
extern int strictRulesUsed;
extern int objectsUsed;                // more objects than the default one exist
extern int groundingDone;              // grounding is finished: the ground-atom table is frozen
extern unsigned auxPredicateCounter;   // next number tried for "pred" names
extern unsigned groundAtomCount;       // number of ground atoms after grounding
extern unsigned interpretationSize;    // the same, sizes the per-atom arrays
extern const unsigned builtinArities[10];
extern const char* const builtinNames[10];

// The built-in predicates are registered first, in this order, so their predicate
// indices are fixed.
enum BuiltinPredicate : unsigned {
    BUILTIN_EQUAL = 0,  // "=="
    BUILTIN_NOT_EQUAL = 1,
    BUILTIN_LESS = 2,
    BUILTIN_GREATER = 3,
    BUILTIN_LESS_EQUAL = 4,
    BUILTIN_GREATER_EQUAL = 5,  // last comparison
    BUILTIN_INT = 6,
    BUILTIN_SUCC = 7,
    BUILTIN_PLUS = 8,
    BUILTIN_TIMES = 9
};
extern int queryIsGround;
extern int weakConstraintsAreGround;
extern int constraintsAreGround;
extern int rulesAreGround;
extern int exportsPending;

// ---- process-wide words ----
extern unsigned lineNumber;            // current input line
extern const char* programName;        // the program's name as called
extern const char* currentFileName;    // the input being read ("" for standard input)
