#include <cstdio>

#include "input/main_parser.h"
#include "input/scanner_input.h"
#include "input_fixture.h"

namespace {

using FileScannerTest = InputTest;

// A token far longer than the scanner's buffer, read from a file (here a comment
// line of 8 MB); rescanning it after every read of a fixed size once took minutes.
TEST_F(FileScannerTest, TokenFarLongerThanTheBufferIsScanned) {
    const std::string text = "%" + std::string(8 << 20, 'x') + "\nafterLongComment.\n";
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
    std::rewind(file);
    internalParserInvocation = 0;
    mainScannerInput = file;

    EXPECT_EQ(parseMainInput(), 0);

    mainScannerInput = nullptr;
    std::fclose(file);
    EXPECT_EQ(facts(EDB), "afterLongComment ");
}

// Standard input closed ("<&-") fails on its first read like this file, which is
// open for writing only: the input ends there and the failure is remembered once
// for the driver to report, instead of the scanner ending the run.
TEST_F(FileScannerTest, FailedReadEndsTheInputAndIsRemembered) {
    FILE* writeOnly = std::fopen("/dev/null", "w");
    ASSERT_NE(writeOnly, nullptr);
    internalParserInvocation = 0;
    mainScannerInput = writeOnly;

    EXPECT_EQ(parseMainInput(), 0);

    mainScannerInput = nullptr;
    std::fclose(writeOnly);
    EXPECT_TRUE(takeInputReadFailure());
    EXPECT_FALSE(takeInputReadFailure()) << "reported once";
    EXPECT_EQ(parserErrors, 0) << "counting is the driver's part";
}

}  // namespace
