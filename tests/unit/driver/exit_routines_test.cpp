/*
 * Each routine that ends the process is run as a death test, in a child process whose exit status
 * and stderr are compared with a pattern. Globals set inside the tested statement change only in
 * the child, so nothing has to be restored. The patterns are anchored at both ends, so extra
 * output fails a test as surely as missing output.
 */
#include "core/exit_routines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <new>

#include "core/option_cells.h"

namespace {

TEST(ExitRoutinesDeathTest, InternalErrorReportsThePlaceAndExitsWith99) {
    EXPECT_EXIT(
        internalError("freeze violation"), ::testing::ExitedWithCode(99),
        "^\nAn internal error occurred \\(freeze violation\\)\\.\nPlease report this problem[^\n]*\n$");
}

TEST(ExitRoutinesDeathTest, InternalErrorNeitherWaitsNorPrintsAVerdict) {
    // The child asks for a verdict and a wait, with frontend 1, for which a normal `quit(0)` does
    // print the verdict. The pattern ends right after the report, so a verdict line would break
    // it.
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
    // Frontends 1 and 2 print the verdict at status 0. The same frontend 1 with status 1 prints
    // nothing, and neither do 0 and 3 despite their normal end.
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

constexpr const char* kOutOfMemory = "^Error: out of memory\\.\n$";

TEST(ExitRoutinesDeathTest, OutOfMemoryExitsWith1) {
    EXPECT_EXIT(outOfMemory(), ::testing::ExitedWithCode(1), kOutOfMemory);
}

// A failed allocation anywhere ends the run with the message, not with an abort.
TEST(ExitRoutinesDeathTest, FailedAllocationEndsTheRunThroughTheHandler) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reports failed allocations itself";
#else
    // The handler has to be installed before the allocation, and doing so in the child leaves the
    // test process's own handler alone.
    EXPECT_EXIT(
        {
            installOutOfMemoryHandler();
            void* block = ::operator new(SIZE_MAX / 2);  // more than any address space holds
            std::printf("%p\n", block);                  // a use, so that the allocation stays
        },
        ::testing::ExitedWithCode(1), kOutOfMemory);
#endif
}

}  // namespace
