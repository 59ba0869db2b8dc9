/*
 * Maps each command-line option to a handler through constant tables. A row holds the name, the
 * handler, the usage text and the outcome that tells the scan whether to go on. findOption returns
 * the first matching row, and scanArguments then calls its handler with the matched name and the
 * text after it. The handlers write global option cells, the entry settings or the option lists.
 * Most are templates that take their target as a template argument, so a plain switch needs only a
 * new row.
 */
#include "driver/option_table.h"

#include <cstring>
#include <vector>

#include "core/option_cells.h"
#include "core/globals.h"
#include "driver/option_values.h"

// Rows are in the order of the full usage. Whole names never collide and no prefix
// row is a prefix of another name, except that "-n=all" must come before "-n=", so
// the row order changes no match (a unit test keeps it that way).

namespace {

// Nine nines stay below the largest 32-bit int, 2147483647, so the signed and the unsigned
// handlers can share this limit.
constexpr int kMaxOptionNumber = 999999999;

// With cell and value as template arguments, every instance is an ordinary function of the same
// type and can stand in a constant table. It overwrites the cell, so the later option wins: "-OS
// -OS-" leaves optSubsumption at 0.
template <auto* cell, auto value>
void setCell(const OptionMatch&, EntrySettings&) {
    *cell = value;
}

// The counterpart of setCell for settings of one run. It takes a pointer to member because the
// EntrySettings object is created in main and has no address that a constant table could hold.
template <auto member, auto value>
void setEntry(const OptionMatch&, EntrySettings& entry) {
    entry.*member = value;
}

// Adds its bit and keeps the others, so dumps combine in any order: "--print-edb --print-gidb"
// gives 1 | 4 = 5.
template <PrintMaskBit bit>
void addPrintBit(const OptionMatch&, EntrySettings& entry) {
    entry.printMask |= bit;
}

// Writes front-end and mode together, so that a later choice replaces both. The mode cell of
// another front-end keeps its value: "-FDmin -FPsec" ends with front-end 7 and planningMode 1,
// while diagnosisMode stays 1 from the first option.
template <int frontendValue, int* modeCell, int modeValue>
void selectFrontend(const OptionMatch&, EntrySettings&) {
    frontend = frontendValue;
    *modeCell = modeValue;
}

// Passes the whole argument and the option name, not just the text after "=", along with the range
// from 0 to kMaxOptionNumber.
template <int* cell>
void boundedInt(const OptionMatch& match, EntrySettings&) {
    parseIntOption(match.name, match.argument, cell, 0, kMaxOptionNumber);
}

template <unsigned* cell>
void boundedUnsigned(const OptionMatch& match, EntrySettings&) {
    parseUnsignedOption(match.name, match.argument, cell, 0, kMaxOptionNumber);
}

// Unlike boundedUnsigned, passes neither a range nor the option name; what the text yields is left
// to unsignedNumber alone.
template <unsigned* cell>
void unsignedNumberOption(const OptionMatch& match, EntrySettings&) {
    *cell = unsignedNumber(match.rest);
}

// The length is the offset at which the list begins: "--heuristic=" has 12 characters, so
// "--heuristic=0,2" is read from index 12. The built-in default lists go through the same parser
// with offset 0.
template <std::vector<unsigned>* list>
void heuristicList(const OptionMatch& match, EntrySettings&) {
    parseHeuristicSpec(match.argument, std::strlen(match.name), *list);
}

// The set compares names by their characters and not by address, so a predicate named twice is
// held once.
template <NameSet* names>
void nameList(const OptionMatch& match, EntrySettings&) {
    addNamesToSet(match.rest, *names);
}

// The refusal texts are named arrays because a string literal cannot be a template argument of
// checkMethod.
constexpr char kSecureCheckRefusal[] =
    "-FPcheck Ignored - Implemented checks are 1 and 2. Check defaults to FPcheck=1.";
constexpr char kSoundCheckRefusal[] = "-FPsoundcheck Ignored - Implemented checks are 1 and 2.";
constexpr char kCompleteCheckRefusal[] = "-FPcompletecheck Ignored - Implemented checks are 1 and 2.";

// A check method implies secure planning in language K, even when its value is refused.
template <int* cell, const char* refusal>
void checkMethod(const OptionMatch& match, EntrySettings&) {
    parseCheckMethod(match.rest, cell, refusal);
    // Replaces an earlier front-end choice, so the order of options counts: "-FPopt -FPcheck=2"
    // ends with planningMode 1, "-FPcheck=2 -FPopt" with 2.
    frontend = 7;
    planningMode = 1;
}

// A value of 0 has the same effect as "-n=all", because a limit of 0 stands for all answer sets.
void modelsLimitOption(const OptionMatch& match, EntrySettings& entry) {
    entry.modelsLimit = unsignedNumber(match.rest);
}

void costBoundOption(const OptionMatch& match, EntrySettings& entry) {
    parseCostBoundSpec(match.rest, entry.costBoundValues);
    // Records that the option was given, whatever its values: even "-costbound=_", which bounds
    // nothing, is refused together with "-wctrace".
    costBoundGiven = 1;
}

// Writes the same cells as the single options and is no lasting mode, so its position matters:
// "-O0 -OS" leaves subsumption checking on, "-OS -O0" leaves it off. The model checker settings
// are not touched.
void disableOptimizations(const OptionMatch&, EntrySettings&) {
    optPartialCheckForwards = optSubsumption = optMagicSets = optProjectionRewriting = optBasicRewriting = 0;
    optBodyReordering = optPropositionalGrounder = optHeuristics = optSemiNaive = 0;
    optDeleteFalseBodyRules = 1;
}

// One option for two cells, which "-ORb" and "-ORp" also set singly: "-OR -ORp-" leaves only the
// basic rewriting on. "-ORdr" has a cell of its own and is not affected.
template <int value>
void inputRewriting(const OptionMatch&, EntrySettings&) {
    optBasicRewriting = optProjectionRewriting = value;
}

// Keeps the rows short. With any other outcome the scan stops at that row, after its handler, if
// it has one, has run.
constexpr ScanOutcome Run = ScanOutcome::Run;

// The front-end numbers must agree with the switch in setUpFrontend and with the checks in input
// reading: 3 and 4 are diagnosis, 5 is SQL3, 6 and 7 are planning. A number changed only here
// would select other callbacks or make a ".sql" or ".plan" file be refused.
constexpr OptionSpec kFrontendOptions[] = {
    {"-FD", selectFrontend<3, &diagnosisMode, 0>, "-FD           Abductive diagnosis", Run},
    {"-FDmin", selectFrontend<3, &diagnosisMode, 1>, "-FDmin        Abductive diagnosis, subset minimal",
     Run},
    {"-FDsingle", selectFrontend<3, &diagnosisMode, 2>, "-FDsingle     Abductive diagnosis, single error",
     Run},
    {"-FDmincost", selectFrontend<3, &diagnosisMode, 3>,
     "-FDmincost    Abductive diagnosis with Penalization", Run},
    {"-FR", selectFrontend<4, &diagnosisMode, 0>, "-FR           Reiter's diagnosis", Run},
    {"-FRmin", selectFrontend<4, &diagnosisMode, 1>, "-FRmin        Reiter's diagnosis, subset minimal", Run},
    {"-FRsingle", selectFrontend<4, &diagnosisMode, 2>, "-FRsingle     Reiter's diagnosis, single error",
     Run},
    {"-FP", selectFrontend<7, &planningMode, 4>, "-FP           Planning with \"K\" Action Language", Run},
    {"-FPopt", selectFrontend<7, &planningMode, 2>, "-FPopt        ...find optimistic plans in batch mode",
     Run},
    {"-FPsec", selectFrontend<7, &planningMode, 1>, "-FPsec        ...find secure plans in batch mode", Run},
    {"-FPc", selectFrontend<6, &planningMode, 0>, "-FPc          Planning with \"C\" Action Language", Run},
    {"-FPcheck=", checkMethod<&secureCheckMethod, kSecureCheckRefusal>,
     "-FPcheck=<n>  Secure Check method <n>. Currently implemented: 1,2", Run},
    {"-FPsoundcheck=", checkMethod<&soundCheckMethod, kSoundCheckRefusal>,
     "-FPsoundcheck=<n>    A sound secure check method.    ", Run},
    {"-FPcompletecheck=", checkMethod<&completeCheckMethod, kCompleteCheckRefusal>,
     "-FPcompletecheck=<n> A complete secure check method. ", Run},
    {"-planlength=", boundedInt<&planLength>, "-planlength=<N> Maximum plan length for planning frontend",
     Run},
    {"-planminactions=", boundedUnsigned<&minActionsPerStep>,
     "-planminactions=<N> Minimum number of actions per time", Run},
    {"-planmaxactions=", boundedUnsigned<&maxActionsPerStep>,
     "-planmaxactions=<N> Maximum number of actions per time", Run},
    {"-plancache=", boundedUnsigned<&planCacheSize>,
     "-plancache=<N>  Size of the plan cache (number of plans, defaults to 10000)", Run},
    {"-FS", setCell<&frontend, 5>, "-FS           SQL3", Run},
};

// Brave and cautious reasoning share the front-end cell with diagnosis, planning and SQL3, so only
// the last of these options takes effect. Rows with a null usage are accepted but not listed in
// the help. "--" must match as a whole and so does not catch "--depgraph".
constexpr OptionSpec kGeneralOptions[] = {
    {"--", setEntry<&EntrySettings::readStdin, 1>, "--            Also read input from stdin.", Run},
    {"-brave", setCell<&frontend, 1>, "-brave        Perform brave reasoning.", Run},
    {"-FB", setCell<&frontend, 1>, nullptr, Run},
    {"-cautious", setCell<&frontend, 2>, "-cautious     Perform cautious reasoning.", Run},
    {"-FC", setCell<&frontend, 2>, nullptr, Run},
    {"-costbound=", costBoundOption,
     "-costbound=<N,..,N> Compute the models with cost <= <N,..,N> (N=_ indicates that no bound is "
     "required).",
     Run},
    {"-det", setEntry<&EntrySettings::detOnly, 1>,
     "-det          Only compute the deterministic consequences.", Run},
    {"-instantiate", setEntry<&EntrySettings::instantiateOnly, 1>,
     "-instantiate  Only ground and print the instantiation.", Run},
    {"-n=all", setEntry<&EntrySettings::modelsLimit, 0u>,
     "-n=<n>        Compute at most <n> stable models (-n=0 and -n=all give all).", Run},
    {"-n=", modelsLimitOption, nullptr, Run},
    {"-N=", boundedInt<&maxInt>, "-N=<N>        Limit integers to [0,<N>].", Run},
    {"-wait", setCell<&waitBeforeExit, 1>, "-wait         Before terminating, wait until Return is pressed.",
     Run},
};

// The licence and help rows need no handler, since their outcome alone ends the scan. "-stats" and
// "-stats++" write different levels to one cell, so the later one decides the amount of
// statistics.
constexpr OptionSpec kOutputOptions[] = {
    {"-filter=", nameList<&FilterNames>,
     "-filter=X[,Y[,...] Output only instances of the specified predicate(s).", Run},
    {"-pfilter=", nameList<&PositiveFilterNames>,
     " -pfilter=X[,Y[,...]\n"
     "              Output only positive instances of the specified predicate(s).",
     Run},
    {"-facts", setCell<&printFacts, 1>, "-facts        Include facts as part of the output.", Run},
    {"-nofacts", setCell<&printFacts, 0>, " -nofacts     Don't include facts as part of the output.", Run},
    {"-license", nullptr, "-license      Print the license of this program.", ScanOutcome::License},
    {"-silent", setCell<&silent, 1>, "-silent       Suppress the startup banner and blank lines.", Run},
    {"-stats", setCell<&statsLevel, 1>,
     "-stats        Print statistics and timings regarding the computation.", Run},
    {"-stats++", setCell<&statsLevel, 2>, nullptr, Run},
    {"-stats-grounding++", setCell<&statsGrounding, 1>, nullptr, Run},
    {"-v", setCell<&verbose, 1>, "-v            Be a bit more verbose than usual.", Run},
    {"-wctrace", setCell<&wcTrace, 1>,
     "-wctrace      Print all (possibly not optimal) models \n"
     "              during computation of weak constraints.",
     Run},
    {"-satlike", setCell<&printGroundAtomsAsIndex, 1>, nullptr, Run},
    {"-h", nullptr, nullptr, ScanOutcome::Help},
    {"-help", nullptr, nullptr, ScanOutcome::Help},
};

// The on and off forms are separate rows, and the usage text on the first covers both. The three
// "-OGo" rows write one cell with the values 0, 1 and 2.
constexpr OptionSpec kOptimizationOptions[] = {
    {"-OMS", setCell<&optMagicSets, 1>, "-OMS[-]       Magic Sets Rewriting.", Run},
    {"-OMS-", setCell<&optMagicSets, 0>, nullptr, Run},
    {"-OS", setCell<&optSubsumption, 1>, "-OS[-]        Input subsumption checking.", Run},
    {"-OS-", setCell<&optSubsumption, 0>, nullptr, Run},
    {"-O0", disableOptimizations, "-O0           Disable all optimizations.", Run},
    {"-OR", inputRewriting<1>, "-OR[-]        Input rewriting.", Run},
    {"-OR-", inputRewriting<0>, nullptr, Run},
    {"-ORb", setCell<&optBasicRewriting, 1>, "-ORb[-]       Basic input rewriting.", Run},
    {"-ORb-", setCell<&optBasicRewriting, 0>, nullptr, Run},
    {"-ORp", setCell<&optProjectionRewriting, 1>, "-ORp[-]       Projection rewriting.", Run},
    {"-ORp-", setCell<&optProjectionRewriting, 0>, nullptr, Run},
    {"-ORdr", setCell<&optDeleteFalseBodyRules, 1>,
     "-ORdr[-]      Rewriting deletes rules whose body is\n"
     "              always false.",
     Run},
    {"-ORdr-", setCell<&optDeleteFalseBodyRules, 0>, nullptr, Run},
    {"-OGp", setCell<&optPropositionalGrounder, 1>,
     "-OGp[-]       Use special grounder for propositional input.", Run},
    {"-OGp-", setCell<&optPropositionalGrounder, 0>, nullptr, Run},
    {"-OGo0", setCell<&optBodyReordering, 0>,
     "-OGo(0|1|2)   Grounding performs (no|simple|advanced)\n"
     "              dynamic body reordering.",
     Run},
    {"-OGo1", setCell<&optBodyReordering, 1>, nullptr, Run},
    {"-OGo2", setCell<&optBodyReordering, 2>, nullptr, Run},
    {"-OGs", setCell<&optSemiNaive, 1>, "-OGs          Grounding employs semi-naive evaluation.", Run},
    {"-OGs-", setCell<&optSemiNaive, 0>, nullptr, Run},
    {"-OH", setCell<&optHeuristics, 1>, "-OH[-]        Heuristics.", Run},
    {"-OH-", setCell<&optHeuristics, 0>, nullptr, Run},
    {"-OM-", setEntry<&EntrySettings::noModelChecks, 1>,
     "-OM-          Special Model Checker mode. Not for general use!", Run},
    {"-OMm=", unsignedNumberOption<&modelCheckMode>, nullptr, Run},
    {"-OPf", setCell<&optPartialCheckForwards, 1>, "-OPf[-]       Partial model checking ``forwards''.", Run},
    {"-OPf-", setCell<&optPartialCheckForwards, 0>, nullptr, Run},
};

// Settings of the model generator and program dumps for development.
constexpr OptionSpec kUnlistedOptions[] = {
    {"--depgraph", setEntry<&EntrySettings::printDepgraph, 1>, nullptr, Run},
    {"--print-edb", addPrintBit<PrintEdb>, nullptr, Run},
    {"--print-idb", addPrintBit<PrintIdb>, nullptr, Run},
    {"--print-gidb", addPrintBit<PrintGroundIdb>, nullptr, Run},
    {"--print-constraints", addPrintBit<PrintConstraints>, nullptr, Run},
    {"--print-gconstraints", addPrintBit<PrintGroundConstraints>, nullptr, Run},
    {"--print-wconstraints", addPrintBit<PrintWeakConstraints>, nullptr, Run},
    {"--print-gwconstraints", addPrintBit<PrintGroundWeakConstraints>, nullptr, Run},
    {"--print-interpret", addPrintBit<PrintInterpretation>, nullptr, Run},
    {"--negpts", setCell<&negativePT, 1>, nullptr, Run},
    {"--pospts", setCell<&negativePT, 0>, nullptr, Run},
    {"--ptcache=", unsignedNumberOption<&ptCacheSize>, nullptr, Run},
    {"--complpt", setCell<&complementaryPT, 1>, nullptr, Run},
    {"--nocomplpt", setCell<&complementaryPT, 0>, nullptr, Run},
    {"--combinecomplpt=", unsignedNumberOption<&combineComplementaryPT>, nullptr, Run},
    {"--canchoosecomplpt", setCell<&canChooseComplementaryPT, 1>, nullptr, Run},
    {"--cannotchoosecomplpt", setCell<&canChooseComplementaryPT, 0>, nullptr, Run},
    {"--GUS", setCell<&useGUS, 1>, nullptr, Run},
    {"--noGUS", setCell<&useGUS, 0>, nullptr, Run},
    {"--heuristic=", heuristicList<&HeuristicSequence>, nullptr, Run},
    {"--cheuristic=", heuristicList<&ComplementaryHeuristicSequence>, nullptr, Run},
    {"--combineheuristic=", heuristicList<&CombineHeuristicSequence>, nullptr, Run},
};

// The order here is both the search order and the order of the help. The null heading keeps the
// last group out of the usage, while findOption still searches it. A new table has no effect until
// it is listed here.
constexpr OptionGroup kOptionGroups[] = {
    {"Frontends:", kFrontendOptions},    {"General Options:", kGeneralOptions},
    {"Output Options:", kOutputOptions}, {"Optimizations:", kOptimizationOptions},
    {nullptr, kUnlistedOptions},
};

// A name ending in "=" needs only to begin the argument: "-N=" compares 3 characters and accepts
// "-N=50", and also "-N=" with nothing after it. Other names must equal the whole argument, so
// "-det1" does not match "-det". The length test keeps an empty name from reading before its
// start.
bool matches(const char* name, const char* argument) {
    std::size_t length = std::strlen(name);
    bool byPrefix = length > 0 && name[length - 1] == '=';
    return byPrefix ? std::strncmp(name, argument, length) == 0 : std::strcmp(name, argument) == 0;
}

}  // namespace

// The span refers to the constant table, so it stays valid for the whole run.
std::span<const OptionGroup> optionGroups() { return kOptionGroups; }

// The result points into the constant tables and must not be freed. Null means that no row
// matched, which the scan reports as an unknown option.
const OptionSpec* findOption(const char* argument) {
    for (const OptionGroup& group : kOptionGroups)
        for (const OptionSpec& spec : group.options)
            if (matches(spec.name, argument)) return &spec;
    return nullptr;
}
