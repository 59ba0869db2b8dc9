#include "core/exit_routines.h"

#include <gtest/gtest.h>

#include <iostream>

#include "core/option_cells.h"

namespace {

TEST(ExitRoutinesDeathTest, InternalErrorReportsThePlaceAndExitsWith99) {
    EXPECT_EXIT(
        internalError("freeze violation"), ::testing::ExitedWithCode(99),
        "^\nAn internal error occurred \\(freeze violation\\)\\.\nPlease report this problem[^\n]*\n$");
}

TEST(ExitRoutinesDeathTest, InternalErrorNeitherWaitsNorPrintsAVerdict) {
    EXPECT_EXIT(
        {
            frontend = 1;
            waitBeforeExit = 1;
            finalVerdictPrinter = [] { std::cerr << "verdict\n"; };
            internalError("model check");
        },
        ::testing::ExitedWithCode(99), "^\nAn internal error occurred \\(model check\\)\\.\n[^\n]*\n$");
}

// The verdict is due only when a brave or cautious run ends normally.
TEST(ExitRoutinesDeathTest, QuitPrintsTheVerdictOnlyForBraveOrCautiousSuccess) {
    struct Row {
        int frontend;
        int status;
        bool verdict;
    };
    const Row rows[] = {{1, 0, true}, {2, 0, true}, {1, 1, false}, {0, 0, false}, {3, 0, false}};
    for (const Row& row : rows) {
        EXPECT_EXIT(
            {
                frontend = row.frontend;
                finalVerdictPrinter = [] { std::cerr << "verdict\n"; };
                quit(row.status);
            },
            ::testing::ExitedWithCode(row.status), row.verdict ? "^verdict\n$" : "^$")
            << "frontend " << row.frontend << ", status " << row.status;
    }
}

}  // namespace
