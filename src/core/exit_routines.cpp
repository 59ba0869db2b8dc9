#include "core/exit_routines.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>

#include "core/option_cells.h"

void (*finalVerdictPrinter)() = nullptr;

namespace {

constexpr int kWaitLineLength = 1023;

// "-wait": an empty line, then one line (or the end) of standard input.
void waitForReturn() {
    std::cout << std::endl;
    char line[kWaitLineLength + 1];
    std::cin.getline(line, sizeof line);  // a line, the end of input or a failed read: all end the wait
}

}  // namespace

void quit(int status) {
    bool verdictDue = status == 0 && (frontend == 1 || frontend == 2);
    if (verdictDue && finalVerdictPrinter) finalVerdictPrinter();
    flushOutput();  // lost output ends the run before any wait
    if (waitBeforeExit) waitForReturn();
#ifdef __SANITIZE_ADDRESS__
    // The leak check runs at the normal process exit, over what is still reachable.
    std::exit(status);
#else
    // Output is out and no file is open for writing: freeing the program, the ground
    // program and the search's tables piece by piece would only cost time.
    std::_Exit(status);
#endif
}

void checkOutput() {
    if (!std::cout.fail() && !std::ferror(stdout)) return;
    std::fputs("Error: cannot write output.\n", stderr);
    std::_Exit(1);
}

void flushOutput() {
    std::cout.flush();
    std::fflush(stdout);
    checkOutput();
}

void installOutputCheck() { std::atexit(flushOutput); }

void internalError(const char* place) {
    std::cerr << "\nAn internal error occurred (" << place << ").\n"
              << "Please report this problem, with the input that caused it, to "
                 "quolm-maintainers@example.org.\n";
    // The program's state is broken: keep what was printed, but run no destructors.
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(99);
}

void outOfMemory() {
    std::fflush(stdout);
    std::fputs("Error: out of memory.\n", stderr);
    std::_Exit(1);
}

void installOutOfMemoryHandler() { std::set_new_handler(outOfMemory); }
