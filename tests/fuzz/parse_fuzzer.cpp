// libFuzzer target over the scanners and parsers of the main input language, of
// hypothesis and observation files and of SQL3 files. The first byte picks the
// entry: with bit 5 set an SQL3 file; otherwise, with bit 1 clear the main
// language (bit 0 set: generated text through parseInternal, else a user file
// through the file scanner); with bit 1 set a hypothesis file (bit 2 clear) or an
// observation file (bit 2 set), read under the diagnosis variant in bits 3 and 4.
// The rest is the text. The program state is reset before every input. Build and
// run: see README.md.

#include <csetjmp>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "../unit/support/parsed_program_reset.h"
#include "frontends/diagnosis/diagnosis.h"
#include "frontends/sql/sql.h"
#include "frontends/sql/sql_query.h"
#include "input/main_parser.h"

namespace {

// Thrown by the wrapped quit and by the SQL3 translation's wrapped end: an input
// that ends the run (an arity clash, a query that cannot be translated) ends only
// this input.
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
    Hypotheses.clear();
    Observations.clear();
    forgetStoredQueries();
    lineNumber = 1;
    currentFileName = "fuzz.dl";
}

// Hands `text` to `read` as an open file, and closes it however the reading ends.
template <class Read>
void readAsUserFile(const std::string& text, Read read) {
    FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (!file) return;
    try {
        read(file);
    } catch (const RunEnded&) {
        std::fclose(file);
        throw;
    }
    std::fclose(file);
}

// Where the wrapped exit returns to while the diagnosis reader runs: its refusal
// of a weight ends the process at once, through a function that cannot throw.
sigjmp_buf* exitTarget = nullptr;

// Reads `file` as a hypothesis or observation file; a refusal ends only this input.
void readDiagnosisFile(FILE* file, int kind) {
    diagnosisInputKind = kind;
    diagnosisScannerInput = file;
    sigjmp_buf target;
    if (sigsetjmp(target, 0) == 0) {
        exitTarget = &target;
        parseDiagnosisInput();
    }
    exitTarget = nullptr;
}

}  // namespace

extern "C" [[noreturn]] void __wrap__Z4quiti(int) { throw RunEnded{}; }
extern "C" [[noreturn]] void __wrap__Z14endTranslationi(int) { throw RunEnded{}; }

extern "C" [[noreturn]] void __real_exit(int);
extern "C" [[noreturn]] void __wrap_exit(int status) {
    if (exitTarget) siglongjmp(*exitTarget, 1);
    __real_exit(status);
}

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
    const int entry = data[0];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (asksForLargeRange(text)) return -1;
    resetProgramState();
    try {
        if (entry & 32) {
            internalParserInvocation = 0;
            readAsUserFile(text, [](FILE* file) {
                sqlScannerInput = file;
                parseSQL();
            });
        } else if (entry & 2) {
            internalParserInvocation = 0;
            diagnosisMode = (entry >> 3) & 3;
            readAsUserFile(text, [entry](FILE* file) { readDiagnosisFile(file, (entry >> 2) & 1); });
        } else if (entry & 1) {
            internalParserInvocation = 1;
            std::ostringstream stream;
            stream << text;
            parseInternal(stream);
        } else {
            internalParserInvocation = 0;
            readAsUserFile(text, [](FILE* file) {
                mainScannerInput = file;
                parseMainInput();
            });
        }
    } catch (const RunEnded&) {
    }
    return 0;
}
