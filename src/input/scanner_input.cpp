/*
 * Reads input for a scanner and turns a failed read into an end of input, kept in a flag until it
 * is taken.
 */
#include "input/scanner_input.h"

#include <cerrno>

namespace {

bool readFailed = false;  // a read failed since takeInputReadFailure last ran

}  // namespace

size_t readScannerInput(FILE* file, char* buffer, size_t size) {
    for (;;) {
        // fread may leave errno alone, and an old EINTR would then cause a needless retry.
        errno = 0;
        const size_t count = std::fread(buffer, 1, size, file);
        if (count > 0 || !std::ferror(file)) return count;
        std::clearerr(file);
        if (errno == EINTR) continue;
        readFailed = true;
        return 0;
    }
}

bool takeInputReadFailure() {
    const bool failed = readFailed;
    readFailed = false;
    return failed;
}

bool inputReadHasFailed() { return readFailed; }
