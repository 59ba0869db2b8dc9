#include <cstdio>

#include "input/main_parser.h"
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

}  // namespace
