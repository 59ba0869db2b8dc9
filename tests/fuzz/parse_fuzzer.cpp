// libFuzzer target over the scanner and parser of the main input language. The
// first byte picks the entry (odd: generated text through parseInternal, even: a
// user file through the file scanner); the rest is the program text. The program
// state is reset before every input. Build and run: see README.md.

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "../unit/support/parsed_program_reset.h"
#include "input/main_parser.h"

namespace {

// Thrown by the wrapped quit: an input that ends the run (an arity clash) ends
// only this input.
struct RunEnded {};

// Range facts make one fact per value: a small input can ask for a billion of
// them. Only ranges whose upper bound is a number below 1000 are let through.
bool asksForLargeRange(const std::string& text) {
    std::string tokens;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const size_t end = text.find('"', i + 1);
            const size_t stop = end == std::string::npos ? text.size() : end + 1;
            tokens.append(text, i, stop - i);
            i = stop - 1;
        } else if (c == '%') {
            while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            tokens += c;
        }
    }
    for (size_t at = tokens.find(".."); at != std::string::npos; at = tokens.find("..", at + 1)) {
        size_t digits = 0;
        while (at + 2 + digits < tokens.size() && std::isdigit((unsigned char)tokens[at + 2 + digits]))
            ++digits;
        if (digits == 0 || digits > 3) return true;
    }
    return false;
}

void resetProgramState() {
    resetParsedProgram();
    lineNumber = 1;
    currentFileName = "fuzz.dl";
}

}  // namespace

extern "C" [[noreturn]] void __wrap__Z4quiti(int) { throw RunEnded{}; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cout.rdbuf(nullptr);
    std::cerr.rdbuf(nullptr);
    programName = "quolm";
    for (unsigned i = 0; i < 10; ++i)
        PredicateNames.add(builtinNames[i], builtinArities[i], PREDICATE_NAMES::BUILTIN_PREDICATE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const bool generated = data[0] & 1;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (asksForLargeRange(text)) return -1;
    resetProgramState();
    try {
        if (generated) {
            internalParserInvocation = 1;
            std::ostringstream stream;
            stream << text;
            parseInternal(stream);
        } else {
            internalParserInvocation = 0;
            FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
            if (!file) return 0;
            mainScannerInput = file;
            try {
                parseMainInput();
            } catch (const RunEnded&) {
                std::fclose(file);
                throw;
            }
            std::fclose(file);
        }
    } catch (const RunEnded&) {
    }
    return 0;
}
