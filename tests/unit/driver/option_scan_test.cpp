/*
 * Argument lists are passed through the same scan as a real command line, and the tests check its
 * outcome and what it stored. Some options land in the caller's `EntrySettings`, others in global
 * cells and lists shared by the whole binary, so a fixture copies those globals when it is built
 * and writes them back after the test. The number, list and suffix helpers are also called
 * directly, for cases where the return value or an untouched cell matters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/option_cells.h"
#include "driver/command_line.h"
#include "core/globals.h"
#include "driver/option_values.h"

namespace {

// Restores every option cell and list after a test, since the other unit tests of
// this binary rely on the built-in defaults.
class OptionScanTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Cells and saved values are matched by position, so the cell lists must not change
        // between construction and this point.
        for (std::size_t i = 0; i < intCells.size(); ++i) *intCells[i] = savedInts[i];
        for (std::size_t i = 0; i < unsignedCells.size(); ++i) *unsignedCells[i] = savedUnsigneds[i];
        HeuristicSequence = savedHeuristics;
        ComplementaryHeuristicSequence = savedComplementaryHeuristics;
        CombineHeuristicSequence = savedCombineHeuristics;
        FilterNames = savedFilters;
        PositiveFilterNames = savedPositiveFilters;
    }

    // Scans `args` as the arguments after the program name into `entry`.
    static ScanOutcome scan(const std::vector<const char*>& args, EntrySettings& entry) {
        // Slot 0 stands for the program name, which the scan does not treat as an argument. The
        // casts are needed because the scan takes `char**`, as `main` receives it.
        std::vector<char*> argv{const_cast<char*>("quolm")};
        for (const char* arg : args) argv.push_back(const_cast<char*>(arg));
        return scanArguments(static_cast<int>(argv.size()), argv.data(), entry);
    }

    // Drops the outcome and returns fresh settings on each call. The global cells are not reset
    // between calls, so a second scan in the same test starts from what the first one left.
    static EntrySettings scanned(const std::vector<const char*>& args) {
        EntrySettings entry;
        scan(args, entry);
        return entry;
    }

  private:
    // A cell that a test here changes has to be in this list or the unsigned one below; otherwise
    // its new value leaks into later tests.
    std::vector<int*> intCells{&frontend,
                               &diagnosisMode,
                               &planningMode,
                               &secureCheckMethod,
                               &soundCheckMethod,
                               &completeCheckMethod,
                               &planLength,
                               &maxInt,
                               &printFacts,
                               &printGroundAtomsAsIndex,
                               &wcTrace,
                               &costBoundGiven,
                               &silent,
                               &verbose,
                               &statsLevel,
                               &statsGrounding,
                               &waitBeforeExit,
                               &optBasicRewriting,
                               &optProjectionRewriting,
                               &optDeleteFalseBodyRules,
                               &optSubsumption,
                               &optMagicSets,
                               &optPropositionalGrounder,
                               &optBodyReordering,
                               &optSemiNaive,
                               &optHeuristics,
                               &optPartialCheckForwards,
                               &negativePT,
                               &complementaryPT,
                               &canChooseComplementaryPT,
                               &useGUS};
    std::vector<unsigned*> unsignedCells{&minActionsPerStep, &maxActionsPerStep, &planCacheSize,
                                         &modelCheckMode,    &ptCacheSize,       &combineComplementaryPT};
    // These initializers read the cells, and members are initialized in declaration order, so they
    // must stay below the two cell lists.
    std::vector<int> savedInts = values(intCells);
    std::vector<unsigned> savedUnsigneds = values(unsignedCells);
    std::vector<unsigned> savedHeuristics = HeuristicSequence;
    std::vector<unsigned> savedComplementaryHeuristics = ComplementaryHeuristicSequence;
    std::vector<unsigned> savedCombineHeuristics = CombineHeuristicSequence;
    NameSet savedFilters = FilterNames;
    NameSet savedPositiveFilters = PositiveFilterNames;

    template <class T>
    static std::vector<T> values(const std::vector<T*>& cells) {
        std::vector<T> result;
        for (T* cell : cells) result.push_back(*cell);
        return result;
    }
};

// The scan takes the first row that matches, so a row listed early must never catch
// an option of a later row.
TEST_F(OptionScanTest, EveryOptionReachesItsOwnRow) {
    for (const OptionGroup& group : optionGroups()) {
        for (const OptionSpec& spec : group.options) {
            // Comparing addresses proves that the lookup reaches this very row, not an earlier one
            // whose name also matches.
            EXPECT_EQ(findOption(spec.name), &spec) << spec.name;
            // Only names ending in "=" take a value here: "-n=" becomes "-n=1" and is looked up
            // again, while a name without "=" fails the test for "=1" and is skipped.
            std::string withValue = std::string(spec.name) + "1";
            if (withValue.ends_with("=1")) {
                EXPECT_EQ(findOption(withValue.c_str()), &spec) << withValue;
            }
        }
    }
}

TEST_F(OptionScanTest, ScanEndsAtTheFirstEndingArgument) {
    struct Row {
        std::vector<const char*> args;
        ScanOutcome outcome;
        unsigned inputFiles;
    };
    // In the first row the scan stops at -help, so neither the unknown option nor b.dl is seen and
    // one file is counted. Of -license and -help the earlier one decides. "--" does not end the
    // scan and is no input file, so both files around it count.
    const Row rows[] = {
        {{"a.dl", "-help", "-nosuchoption", "b.dl"}, ScanOutcome::Help, 1},
        {{"-h"}, ScanOutcome::Help, 0},
        {{"-license", "-help"}, ScanOutcome::License, 0},
        {{"-nosuchoption", "-help"}, ScanOutcome::UnknownOption, 0},
        {{"-"}, ScanOutcome::UnknownOption, 0},
        {{"-n"}, ScanOutcome::UnknownOption, 0},
        {{"a.dl", "--", "b.dl"}, ScanOutcome::Run, 2},
    };
    for (const Row& row : rows) {
        EntrySettings entry;
        EXPECT_EQ(scan(row.args, entry), row.outcome) << row.args.front();
        EXPECT_EQ(entry.inputFileCount, row.inputFiles) << row.args.front();
    }
}

TEST_F(OptionScanTest, DisablingAllOptimizationsKeepsLaterOptions) {
    // Arguments take effect from left to right: -O0 clears the switches and the later -ORb turns
    // basic rewriting on again. `optDeleteFalseBodyRules` is 1 even after -O0.
    scanned({"-O0", "-ORb"});
    EXPECT_EQ(optBasicRewriting, 1);
    EXPECT_EQ(optDeleteFalseBodyRules, 1);
    for (int cell : {optPartialCheckForwards, optSubsumption, optMagicSets, optProjectionRewriting,
                     optBodyReordering, optPropositionalGrounder, optHeuristics, optSemiNaive})
        EXPECT_EQ(cell, 0);

    // In the reverse order -O0 has the last word: basic rewriting ends at 0 and
    // `optDeleteFalseBodyRules` at 1.
    scanned({"-ORb", "-ORdr-", "-O0"});
    EXPECT_EQ(optBasicRewriting, 0);
    EXPECT_EQ(optDeleteFalseBodyRules, 1);
}

// The limit is read as the C library's unsigned conversion reads it.
TEST_F(OptionScanTest, ModelsLimitReadsAnUnsignedNumber) {
    // Text without a leading number gives 0, trailing characters are ignored, a number too large
    // gives UINT_MAX instead of wrapping, and -1 becomes UINT_MAX as an unsigned value.
    const std::pair<const char*, unsigned> rows[] = {
        {"-n=5", 5},
        {"-n=all", 0},
        {"-n=abc", 0},
        {"-n=0", 0},
        {"-n=7x", 7},
        {"-n=", 0},
        {"-n=99999999999", UINT_MAX},
        {"-n=+2", 2},
        {"-n= 3", 3},
        {"-n=-1", UINT_MAX},
    };
    // A limit of 3 is scanned first, so a result of 0 shows that the second argument replaced the
    // limit and was not merely ignored.
    for (const auto& [arg, limit] : rows) EXPECT_EQ(scanned({"-n=3", arg}).modelsLimit, limit) << arg;
}

TEST_F(OptionScanTest, CostBoundListsAccumulateUpToTheFirstError) {
    // "_" stands for UINT_MAX. Values read before an error are kept: "5;6" stores 5 and stops at
    // the semicolon, "_5" stores UINT_MAX and stops at the 5, and "x5" stores nothing. A trailing
    // comma adds no value.
    const std::pair<std::vector<const char*>, std::vector<unsigned>> rows[] = {
        {{"-costbound=_,5"}, {UINT_MAX, 5}},
        {{"-costbound=5,"}, {5}},
        {{"-costbound="}, {}},
        {{"-costbound=1", "-costbound=2"}, {1, 2}},
        {{"-costbound=5;6"}, {5}},
        {{"-costbound=x5"}, {}},
        // The sign is read with the number, then refused as a delimiter.
        {{"-costbound=-5"}, {UINT_MAX - 4}},
        {{"-costbound=4294967296"}, {UINT_MAX}},
        {{"-costbound=_5"}, {UINT_MAX}},
    };
    for (const auto& [args, values] : rows) {
        // Cleared for each row so that the 1 below comes from this scan. The flag is set even when
        // the list ends up empty.
        costBoundGiven = 0;
        EXPECT_EQ(scanned(args).costBoundValues, values) << args.front();
        EXPECT_EQ(costBoundGiven, 1);
    }
}

TEST_F(OptionScanTest, HeuristicListsAccumulate) {
    // The lists are emptied first because scanned values are appended to what is already there.
    HeuristicSequence.clear();
    CombineHeuristicSequence.clear();
    // The second --heuristic adds to the first, and the empty one at the end neither adds nor
    // clears anything. In "4,x" the 4 is kept and the x is dropped.
    scanned({"--heuristic=1,2", "--heuristic=3", "--combineheuristic=4,x", "--heuristic="});
    EXPECT_EQ(HeuristicSequence, (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(CombineHeuristicSequence, std::vector<unsigned>{4});

    std::vector<unsigned> defaults;
    parseHeuristicSpec("0,2,4,15,37,7,8,9,10,11", 0, defaults);
    EXPECT_EQ(defaults, (std::vector<unsigned>{0, 2, 4, 15, 37, 7, 8, 9, 10, 11}));
}

TEST_F(OptionScanTest, FilterNamesSplitAtCommas) {
    FilterNames.clear();
    PositiveFilterNames.clear();
    // The empty piece between two commas becomes an empty name. The second q changes nothing since
    // the names form a set, and -pfilter fills its own set.
    scanned({"-filter=p,q,,r,", "-filter=q", "-pfilter=s"});
    std::vector<std::string> names(FilterNames.begin(), FilterNames.end());
    EXPECT_EQ(names, (std::vector<std::string>{"", "p", "q", "r"}));
    EXPECT_EQ(PositiveFilterNames.size(), 1u);
    EXPECT_EQ(*PositiveFilterNames.begin(), "s");
}

TEST_F(OptionScanTest, BoundedNumbersRefuseBadValues) {
    // The upper bound is inclusive: 999999999 is stored and 1000000000 is refused. A refused value
    // leaves the cell at its starting -1, while an empty value counts as 0.
    const std::pair<const char*, int> rows[] = {
        {"-N=1000000000", -1}, {"-N=12x", -1}, {"-N=-1", -1}, {"-N=", 0}, {"-N=999999999", 999999999},
    };
    for (const auto& [arg, value] : rows) {
        int cell = -1;
        // The return value says only that the prefix matched, so it is 1 for refused values too.
        EXPECT_EQ(parseIntOption("-N=", arg, &cell, 0, 999999999), 1);
        EXPECT_EQ(cell, value) << arg;
    }
    // With another option's prefix the result is 0 and the cell keeps its 7, so a caller can go on
    // to try a different option.
    int cell = 7;
    EXPECT_EQ(parseIntOption("-N=", "-planlength=3", &cell, 0, 9), 0);
    EXPECT_EQ(cell, 7);

    // The second value is out of range and leaves the 5 from the first in place; it does not bring
    // back the earlier 10000.
    planCacheSize = 10000;
    scanned({"-plancache=5", "-plancache=1000000000"});
    EXPECT_EQ(planCacheSize, 5u);
}

TEST_F(OptionScanTest, CheckMethodSelectsSecurePlanningEvenWhenRefused) {
    secureCheckMethod = 0;
    // The number 3 is refused and `secureCheckMethod` stays 0, yet `frontend` and `planningMode`
    // are set all the same.
    scanned({"-FPc", "-FPcheck=3"});
    EXPECT_EQ(frontend, 7);
    EXPECT_EQ(planningMode, 1);
    EXPECT_EQ(secureCheckMethod, 0);

    // The cells hold the option's number less one: 2 is stored as 1, and 1 as 0.
    scanned({"-FPsoundcheck=2", "-FPcompletecheck=1"});
    EXPECT_EQ(soundCheckMethod, 1);
    EXPECT_EQ(completeCheckMethod, 0);
}

TEST_F(OptionScanTest, EntrySettingsFromOptions) {
    EntrySettings entry =
        scanned({"--print-edb", "--print-interpret", "-det", "-instantiate", "-OM-", "--depgraph"});
    // Print options add their bits to one mask, so the second does not replace the first.
    EXPECT_EQ(entry.printMask, unsigned(PrintEdb | PrintInterpretation));
    EXPECT_EQ(entry.detOnly, 1);
    EXPECT_EQ(entry.instantiateOnly, 1);
    EXPECT_EQ(entry.noModelChecks, 1);
    EXPECT_EQ(entry.printDepgraph, 1);
    EXPECT_EQ(entry.readStdin, 0);
}

// A string equal to the suffix matches, one shorter than the suffix does not, and letter case
// counts. Null on either side gives false, so callers may pass a missing name.
TEST(EndsWith, ComparesTheLastBytes) {
    EXPECT_TRUE(endsWith("a.plan", ".plan"));
    EXPECT_TRUE(endsWith(".sql", ".sql"));
    EXPECT_FALSE(endsWith("sql", ".sql"));
    EXPECT_FALSE(endsWith("a.SQL", ".sql"));
    EXPECT_FALSE(endsWith(nullptr, ".sql"));
    EXPECT_FALSE(endsWith("a.sql", nullptr));
}

}  // namespace
