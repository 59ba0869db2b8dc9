#include "driver/banner.h"

#include <iostream>

#include "core/option_cells.h"

namespace {

constexpr const char* kBuildTag = "ZEK";

// Paragraphs are separated by one empty line; "-v" shows the first three.
constexpr const char* kLicenceText =
    "Quolm, a deductive database engine for disjunctive logic programs.\n"
    "\n"
    "Terms of use: Quolm may be used, copied and distributed free of charge,\n"
    "provided that this notice is kept with every copy. Changed versions must\n"
    "be marked as such and must not be passed off as the original program.\n"
    "\n"
    "Contact: questions, bug reports and suggestions are welcome at\n"
    "quolm-maintainers@example.org.\n"
    "\n"
    "Quolm is provided \"as is\", without warranty of any kind, express or\n"
    "implied. In no event shall its authors be liable for any damage arising\n"
    "from its use.";

constexpr int kBannerParagraphs = 3;

// Writes the first `paragraphs` paragraphs of the licence text without the empty
// lines between them, then a line end.
void printLicenceParagraphs(int paragraphs) {
    int emptyLines = 0;
    for (const char* at = kLicenceText; *at != '\0'; ++at) {
        bool emptyLine = *at == '\n' && at != kLicenceText && at[-1] == '\n';
        if (emptyLine && ++emptyLines == paragraphs) break;
        if (!emptyLine) std::cout << *at;
    }
    std::cout << '\n';
}

}  // namespace

void printBanner(const char* prefix) {
    std::cout << prefix << "Quolm [build " << kBuildTag << '/' << __DATE__ << "   gcc " << __VERSION__
              << "]\n\n";
    if (verbose) printLicenceParagraphs(kBannerParagraphs);
}

void printLicence() { std::cout << kLicenceText << '\n'; }
