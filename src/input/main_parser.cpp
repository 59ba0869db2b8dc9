#include "input/main_parser.h"

#include "core/option_cells.h"
#include "input/main.tab.hpp"
#include "input/main_scanner.h"
#include "input/recycled_values.h"

FILE* mainScannerInput = nullptr;

namespace {

// The parser reports a full stack and gives up on the rest of the input; that is
// counted as an input error, so that a truncated program never runs.
int runParser() {
    const int result = yyparse();
    if (result == 2) ++parserErrors;
    return result;
}

}  // namespace

int parseMainInput() {
    MainScannerBuffer buffer(mainScannerInput ? mainScannerInput : stdin);
    return runParser();
}

int parseMainText(std::string_view text) {
    MainScannerBuffer buffer(text);
    return runParser();
}

RecycledValues<std::string>& recycledTexts() {
    static RecycledValues<std::string> texts;
    return texts;
}

RecycledValues<std::vector<TERM>>& recycledTermLists() {
    static RecycledValues<std::vector<TERM>> termLists;
    return termLists;
}
