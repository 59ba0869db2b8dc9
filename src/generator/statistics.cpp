// The search statistics and timers of "-stats" and "-stats++".
#include <iomanip>
#include <ostream>

#include "checker/model_check_maxima.h"
#include "core/option_cells.h"
#include "core/text_forms.h"
#include "generator/model_generator.h"

namespace {

// Timer arithmetic: seconds and microseconds separately, then one carry or borrow.
TIMER normalised(long seconds, long microseconds) {
    TIMER t;
    t.seconds = seconds;
    t.microseconds = microseconds;
    // Two normalised operands differ by less than 1000000 microseconds, so one borrow is enough: 5
    // s 200000 less 3 s 700000 arrives as 2 and -500000 and becomes 1 s 500000.
    if (t.microseconds < 0) {
        --t.seconds;
        t.microseconds += 1000000;
    } else if (t.microseconds > 999999) {
        // Two normalised parts add up to at most 1999998, so one carry is enough: 3 and 1300000
        // become 4 s 300000.
        ++t.seconds;
        t.microseconds -= 1000000;
    }
    return t;
}

TIMER operator-(const TIMER& a, const TIMER& b) {
    return normalised(a.seconds - b.seconds, a.microseconds - b.microseconds);
}
TIMER operator+(const TIMER& a, const TIMER& b) {
    return normalised(a.seconds + b.seconds, a.microseconds + b.microseconds);
}

}  // namespace

void MODEL_GENERATOR::printStatistics(std::ostream& out) const {
    out << "Maximum recursion level   : ";
    // Tested before maxLevel, so this message wins whatever level was recorded.
    if (wellFoundedInconsistent) {
        out << "n/a (inconsistency in well-founded computation)" << std::endl;
    } else if (maxLevel == 0) {
        out << "n/a (initial partial model check failed)" << std::endl;
    } else {
        // The stored value is one above the level reported: a maxLevel of 4 prints 3, which is
        // also the last level the loop below lists.
        out << maxLevel - 1 << std::endl;
        if (statsLevel > 1) {
            uint64_t consistent = 0;
            for (unsigned i = 1; i < maxLevel; ++i) {
                // levelVisits may be shorter than maxLevel; a level without an entry counts as 0
                // instead of being read past the end.
                const uint64_t visits = i < levelVisits.size() ? levelVisits[i] : 0;
                out << "         Reached level " << std::setw(3) << i << ": " << visits << " times" << std::endl;
                // The number of consistent choices has no counter here but is the sum of the
                // visits from level 1 up: 5, 3 and 0 visits give 8.
                consistent += visits;
            }
            out << "=> Consistent choices     : " << consistent << std::endl;
            out << "Inconsistent choices      : " << inconsistentChoices << std::endl;
        }
        out << "Choice Points             : " << choicePoints << std::endl;
    }
    // Depends on the statistics level alone, so these counters are printed even when the recursion
    // level above is n/a.
    if (statsLevel > 1) {
        out << "Lookaheads performed      : " << lookaheadsPerformed << std::endl;
        out << " Inconsistent lookaheads  : " << inconsistentLookaheads << std::endl;
        out << " Pruning lookaheads       : " << pruningLookaheads << std::endl;
        out << "Choice Points (internal)  : " << internalChoicePoints << std::endl;
        out << "Partial checks forwards   : " << partialChecksForwards << std::endl;
        out << "         forwards (failed): " << partialChecksForwardsFailed << std::endl;
        out << "Partial checks backtracking: " << partialChecksBacktracking << std::endl;
        out << "      backtracking (quick): " << partialChecksBacktrackingQuick << std::endl;
        out << "Answer set candidates     : " << candidates << std::endl;
        out << "Total model checks        : " << modelChecks << std::endl;
        out << "Answer sets computed      : " << answerSetsComputed << std::endl;
        out << std::endl;
    }
    out << "Answer sets printed       : " << answerSetsPrinted << std::endl;
}

void MODEL_GENERATOR::printTimers(std::ostream& out) const {
    // What remains of the total once both kinds of checks and the callbacks are taken out: 10 s in
    // total with 3 s, 1 s and 1 s spent there prints 5 s. Each subtraction normalises its result
    // before the next one uses it.
    out << "Model Generator time      : " << totalTimer - modelCheckTimer - partialCheckTimer - callbackTimer
        << std::endl;
    if (statsLevel > 1) {
        out << " DS Initialisation        : " << initialisationTimer << std::endl;
        out << " Depgraph                 : " << depgraphTimer << std::endl;
        out << " Well-founded computation : " << wellFoundedTimer << std::endl;
        out << " PT computation           : " << ptTimer << std::endl;
        // Listed for information: the generator time above already leaves this out.
        out << " Frontend callbacks       : " << callbackTimer << std::endl;
    }
    // The sum is printed whether or not MODEL_CHECKS is set; the flag only decides if its two
    // parts follow.
    out << "Model Checker time        : " << modelCheckTimer + partialCheckTimer << std::endl;
    if (flags & MODEL_CHECKS) {
        out << " Total Model Check time   : " << modelCheckTimer << std::endl;
        out << " Partial Model Check time : " << partialCheckTimer << std::endl;
        if (statsLevel > 1) {
            // Not a further term of the sum above, which adds just the total and partial check
            // timers.
            out << "  Quick Partial Check time: " << quickPartialCheckTimer << std::endl;
            printModelCheckerMaxima();
        }
    }
}
