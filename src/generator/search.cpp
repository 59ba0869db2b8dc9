// The search. At each level a choice point offers a literal; the search assigns
// it (or its complement first, as the heuristic says) at a new level, propagates,
// and goes deeper; after coming back it undoes that level, asserts the other side
// at the current level and moves on to the next literal of the choice point. A
// level without a possibly-true literal is a candidate: it is completed, checked
// for minimality when needed, shown to the candidate callback and accepted as an
// answer set. With weak constraints the search keeps the best cost found and
// prunes every branch that cannot beat it.
//
// The levels are kept in an explicit stack of choice frames rather than by
// recursion, so that deep searches cannot exhaust the call stack.
//
// Leaving a level carries the height of the reason it failed (reasons.h): when the
// failure does not depend on the choice that opened the level, the choice point of
// that choice holds no answer set on its other literals either and is left too.
// Every way of leaving other than a conflict (a candidate, an answer set, a failed
// model check, the cost bound) depends on every choice, so after an answer set the
// search backtracks chronologically and finds the next one in the same order.
#include <type_traits>

#include "checker/model_check.h"
#include "core/exit_routines.h"
#include "core/option_cells.h"
#include "generator/choice_points.h"

namespace {

inline void bump(int32_t& counter) { counter = int32_t(uint32_t(counter) + 1); }

}  // namespace

void MODEL_GENERATOR::run() {
    lastCheckLevel = 0;
    lastCandidateLevel = 0;
    totalTimer.start();
    firstAnswerSetTimer.start();
    searchState = SEARCH_GO_ON;
    GINTERPRET I(atomCount, levels);
    I.recordTrail = false;
    I.cost = *baseCost;

    initialisationTimer.start();
    bool ok = initialiseDataStructures(I);
    initialisationTimer.stop();
    clearCyclicRuleFlags();
    if (ok) {
        wellFoundedTimer.start();
        ok = WellFounded(I);
        wellFoundedTimer.stop();
    }
    wellFoundedInconsistent = !ok;
    *baseCost = I.cost;
    if (ok) {
        level = 1;
        I.recordTrail = true;
        search(I);
        I.recordTrail = false;
    }
    if (answerSetsPrinted == 0) firstAnswerSetTimer.stop();
    totalTimer.stop();
    ruleCounterStack.unwind();
    closedBinaryLiterals.unwind([this](uint32_t literal) { reopenBinaryLiteral(literal); });
    supportCountStack.unwind();
    aggregateStack.unwind();
    reset();
}

void MODEL_GENERATOR::search(GINTERPRET& I) {
    enum class Step { ENTER_LEVEL, TAKE_CHOICE, LEAVE_LEVEL, AFTER_CHOICE };
    Step step = Step::ENTER_LEVEL;
    size_t depth = 0;  // open choice points; frames[depth - 1] belongs to the current level
    Height leaveHeight;  // on leaving a level: the height of the reason it failed
    for (;;) {
        switch (step) {
            case Step::ENTER_LEVEL: {
                enterLevelStatistics();
                step = Step::LEAVE_LEVEL;
                leaveHeight = Height::upTo(level);
                if (partialCheckForwardsFails(I)) break;
                if (frames.size() == depth) frames.emplace_back();
                ChoiceFrame& frame = frames[depth];
                ptTimer.start();
                const bool opened = openChoicePoint(frame, I);
                ptTimer.stop();
                if (!opened) {
                    ++pruningLookaheads;
                    leaveHeight = conflictHeight;
                    break;
                }
                if (frame.heuristic ? frame.lookahead.exhausted : frame.plain.exhausted) {
                    FoundCandidate(I);
                    break;
                }
                frame.consistentChoiceSeen = 0;
                ++depth;
                step = Step::TAKE_CHOICE;
                break;
            }
            case Step::TAKE_CHOICE: {
                ChoiceFrame& frame = frames[depth - 1];
                if (frame.heuristic) {
                    const HeuristicItem& item = frame.lookahead.front();
                    frame.literal = TLITERAL<GATOM>(item.negative, item.atom);
                    frame.polarity = choosePolarity(item);
                } else {
                    frame.literal = frame.plain.literal();
                    frame.polarity = true;
                }
                if (!optimumFound) frame.costBeforeChoice = I.cost;
                I.trail.emplace_back(-1, UNDEFINED);
                I.costTrail.emplace_back(-1, 0);
                ++level;
                frame.chosenLength = chosenTrueAtoms.size();
                assignChoice(frame.polarity, frame.literal, I);
                if (Propagate(I)) {
                    if (!frame.consistentChoiceSeen) {
                        frame.consistentChoiceSeen = 1;
                        ++internalChoicePoints;
                    }
                    step = Step::ENTER_LEVEL;
                } else {
                    ++inconsistentChoices;
                    undoChoice(frame.chosenLength, I);
                    step = Step::AFTER_CHOICE;
                    leaveHeight = conflictHeight;
                    if (backjumping && conflictHeight.deepest <= level) {
                        // The conflict does not depend on this choice: no literal of
                        // this choice point can avoid it.
                        --depth;
                        step = Step::LEAVE_LEVEL;
                    }
                }
                break;
            }
            case Step::LEAVE_LEVEL: {
                // Back in the choice point that opened the level just left.
                if (depth == 0 || searchState == SEARCH_STOP) return;
                const bool choiceInvolved = !backjumping || leaveHeight.deepest >= level;
                undoChoice(frames[depth - 1].chosenLength, I);
                if (choiceInvolved) {
                    step = Step::AFTER_CHOICE;
                } else {
                    --depth;  // that choice point is left as well
                }
                break;
            }
            case Step::AFTER_CHOICE: {
                ChoiceFrame& frame = frames[depth - 1];
                bool leave = false;
                // The other side follows from what the failure under the choice
                // depends on, but the choice itself.
                const Height complementHeight = leaveHeight.without(level + 1);
                leaveHeight = Height::upTo(level);
                if (searchState == SEARCH_BACKJUMP) {
                    if ((flags & MODEL_CHECKS) && !chosenTrueAtoms.empty()) {
                        if (partialCheckBacktrackingFails(I)) {
                            leave = true;
                        } else {
                            searchState = SEARCH_GO_ON;
                            lastCheckLevel = level;
                        }
                    } else {
                        searchState = SEARCH_GO_ON;
                    }
                } else if (searchState == SEARCH_STOP) {
                    leave = true;
                }
                if (!leave && !optimumFound) {
                    // Nothing below this choice point can be cheaper than an answer set
                    // at the cost reached here; a cheaper answer set found under the
                    // choice tightens the bound for the other side.
                    if (compareCosts(I.cost, *bestCost) == 0)
                        leave = true;
                    else if (compareCosts(*bestCost, frame.costBeforeChoice) < 0)
                        weakConstraintPruning(I);
                }
                if (!leave && !AssertComplement(frame.polarity, frame.literal, complementHeight, I)) {
                    leave = true;
                    leaveHeight = conflictHeight;
                }
                if (!leave) {
                    ptTimer.start();
                    const bool ok = frame.heuristic ? frame.lookahead.advance() : (frame.plain.advance(), true);
                    ptTimer.stop();
                    if (!ok) {
                        ++pruningLookaheads;
                        leave = true;
                        leaveHeight = conflictHeight;
                    } else if (frame.heuristic ? frame.lookahead.exhausted : frame.plain.exhausted) {
                        FoundCandidate(I);
                        leave = true;
                    }
                }
                if (leave) {
                    --depth;
                    step = Step::LEAVE_LEVEL;
                } else {
                    step = Step::TAKE_CHOICE;
                }
                break;
            }
        }
    }
}

void MODEL_GENERATOR::enterLevelStatistics() {
    if (level > maxLevel) {
        maxLevel = level;
        if (statsLevel > 1) levelVisits.push_back(1);
    } else if (statsLevel > 1 && level - 1 < levelVisits.size()) {
        ++levelVisits[level - 1];
    }
}

bool MODEL_GENERATOR::openChoicePoint(ChoiceFrame& frame, GINTERPRET& I) {
    frame.heuristic = optHeuristics != 0;
    if (frame.heuristic) {
        frame.lookahead.setUp(this, &I, ptCacheSize);
        return frame.lookahead.init();
    }
    frame.plain.start(this, &I);
    if (!frame.plain.exhausted) ++choicePoints;
    return true;
}

void MODEL_GENERATOR::assignChoice(bool polarity, const TLITERAL<GATOM>& literal, GINTERPRET& I) {
    const unsigned a = literal.atom.getIndex();
    constexpr ReasonKind choice = ReasonKind::CHOICE;
    if (literal.negative)
        assign(I, a, polarity ? FALSE : MUST_BE_TRUE, choice);
    else if (!polarity)
        assign(I, a, FALSE, choice);
    else {
        assign(I, a, TRUE_FROM_UNDEFINED, choice);
        if (inDisjunctiveCycle(a)) bump(counters.dTrueAtom);
        makeChosen(a);
    }
}

// The other side of a choice, asserted at the choice point's own level. The
// weak-constraint pruning just before it may already have decided the atom.
bool MODEL_GENERATOR::AssertComplement(bool polarity, const TLITERAL<GATOM>& literal, const Height& height,
                                       GINTERPRET& I) {
    const unsigned a = literal.atom.getIndex();
    const TruthValue complement = literal.negative == polarity ? MUST_BE_TRUE : FALSE;
    const TruthValue v = I.values[a];
    const bool conflict = complement == FALSE ? (v == MUST_BE_TRUE || isTrue(v)) : v == FALSE;
    if (conflict) {
        conflictHeight = height.join(atomHeight(a, I)).within(level);
        propagationQueue.clear();
        return false;
    }
    if (v == UNDEFINED) assign(I, a, complement, height);
    return Propagate(I);
}

void MODEL_GENERATOR::undoTrailToMark(GINTERPRET& I) {
    unsigned* const falsePropagated = literalFalsePropagated.data();
    // Walked through pointers and shortened once: the trail, the values and the
    // count of must-be-true atoms are not written back at every entry.
    TruthValue* const values = I.values.data();
    const std::pair<int, TruthValue>* const first = I.trail.data();
    const std::pair<int, TruthValue>* entry = first + I.trail.size();
    unsigned mbtCount = I.mbtCount;
    auto undo = [&](auto binaryNotes, auto ternary) {
        while (entry != first) {
            const auto [atom, old] = *--entry;
            if (atom < 0) break;
            if (values[atom] == MUST_BE_TRUE)
                --mbtCount;
            else if (old == MUST_BE_TRUE)
                ++mbtCount;
            // An atom back to undefined has neither literal's falsity propagated.
            if constexpr (binaryNotes) {
                if (old == UNDEFINED) falsePropagated[2 * size_t(atom)] = falsePropagated[2 * size_t(atom) + 1] = 0;
            }
            if constexpr (ternary) {
                if (old == UNDEFINED) ternaryNotes.clearAtom(size_t(atom));
            }
            values[atom] = old;
        }
    };
    const bool binaryNotes = !literalFalsePropagated.empty();
    if (ternaryNotes.empty()) {
        if (binaryNotes)
            undo(std::true_type(), std::false_type());
        else
            undo(std::false_type(), std::false_type());
    } else {
        if (binaryNotes)
            undo(std::true_type(), std::true_type());
        else
            undo(std::false_type(), std::true_type());
    }
    I.mbtCount = mbtCount;
    I.trail.erase(I.trail.begin() + (entry - first), I.trail.end());
    while (!I.costTrail.empty()) {
        const auto [costLevel, old] = I.costTrail.back();
        I.costTrail.pop_back();
        if (costLevel < 0) break;
        I.cost.values[costLevel - 1] = old;
    }
}

void MODEL_GENERATOR::undoChoice(size_t chosenLength, GINTERPRET& I) {
    --level;
    noteSearchUndo(I);
    undoTrailToMark(I);
    ruleCounterStack.undoTo(level);
    closedBinaryLiterals.undoTo(level, [this](uint32_t literal) { reopenBinaryLiteral(literal); });
    supportCountStack.undoTo(level);
    aggregateStack.undoTo(level);
    shortenChosenAtoms(chosenLength);
}

void MODEL_GENERATOR::shortenChosenAtoms(size_t length) {
    while (chosenTrueAtoms.size() > length) {
        chosenAtoms[chosenTrueAtoms.back().getIndex()] = 0;
        chosenTrueAtoms.pop_back();
    }
}

bool MODEL_GENERATOR::CompleteInterpretation(GINTERPRET& I) {
    for (unsigned a = 0; a < atomCount; ++a) {
        if (I.values[a] == UNDEFINED) {
            assign(I, a, FALSE);
            if (!Propagate(I)) return false;
        } else if (I.values[a] == MUST_BE_TRUE) {
            return false;
        }
    }
    return true;
}

unsigned MODEL_GENERATOR::lowestUnfoundedTrueAtom(const GINTERPRET& I, unsigned from) const {
    for (unsigned a = from; a < atomCount; ++a) {
        if (unfoundedMask[a] && (isTrue(I.values[a]) || I.values[a] == MUST_BE_TRUE)) return a;
    }
    return atomCount;
}

ModelChecker& MODEL_GENERATOR::checker() {
    if (!modelChecker) modelChecker = std::make_unique<ModelChecker>(*groundRules, atomCount);
    return *modelChecker;
}

bool MODEL_GENERATOR::isAnswerSet(GINTERPRET& I, std::vector<char>& mask, int& found) {
    char* chosen = chosenAtoms.data();
    char* maskBytes = mask.data();
    I.recordTrail = false;
    const int result = checker().ModelCheck(I, flags & PROGRAM_IS_HCF, &dependencyGraph(), &chosen, &maskBytes, &found);
    I.recordTrail = true;
    return result != 0;
}

bool MODEL_GENERATOR::partialCheckForwardsFails(GINTERPRET& I) {
    if (!(flags & MODEL_CHECKS) || !optPartialCheckForwards || chosenTrueAtoms.empty() || components.isHCF() ||
        lastCheckLevel == 0)
        return false;
    const unsigned target = lastCheckLevel + (lastCandidateLevel - lastCheckLevel) / 3;
    if (target <= lastCheckLevel || target != level) return false;
    ++partialChecksForwards;
    partialCheckTimer.start();
    const bool ok = isAnswerSet(I, unfoundedMask, unfoundedSetFound);
    partialCheckTimer.stop();
    if (ok) return false;
    searchState = SEARCH_BACKJUMP;
    ++partialChecksForwardsFailed;
    recheckRules.clear();
    const unsigned first = lowestUnfoundedTrueAtom(I, 0);
    if (first < atomCount) firstUnfoundedAtom = first;
    return true;
}

bool MODEL_GENERATOR::partialCheckBacktrackingFails(GINTERPRET& I) {
    partialCheckTimer.start();
    ++partialChecksBacktracking;
    bool fails = false;
    bool decided = false;
    if (unfoundedSetFound) {
        const TruthValue v = firstUnfoundedAtom < atomCount ? I.values[firstUnfoundedAtom] : UNDEFINED;
        if (!(isTrue(v) || v == MUST_BE_TRUE)) firstUnfoundedAtom = lowestUnfoundedTrueAtom(I, firstUnfoundedAtom + 1);
        if (firstUnfoundedAtom < atomCount) {
            quickPartialCheckTimer.start();
            const int stillUnfounded =
                recheckRules.empty() ? checker().QuickCheckCollect(unfoundedMask.data(), I, recheckRules)
                                     : checker().QuickRecheck(unfoundedMask.data(), I, recheckRules);
            quickPartialCheckTimer.stop();
            if (stillUnfounded) {
                ++partialChecksBacktrackingQuick;
                fails = decided = true;
            }
        }
    }
    if (!decided) {
        fails = !isAnswerSet(I, unfoundedMask, unfoundedSetFound);
        recheckRules.clear();
    }
    partialCheckTimer.stop();
    return fails;
}

void MODEL_GENERATOR::FoundCandidate(GINTERPRET& I) {
    lastCandidateLevel = level;
    ++candidates;
    if (I.mbtCount != 0 || !CompleteInterpretation(I)) {
        unfoundedSetFound = 0;
        return;
    }
    modelCheckTimer.start();
    if ((flags & MODEL_CHECKS) && !chosenTrueAtoms.empty() &&
        !((flags & UNFOUNDED_SETS) && (flags & PROGRAM_IS_HCF))) {
        ++modelChecks;
        if (!isAnswerSet(I, unfoundedMask, unfoundedSetFound)) {
            if (unfoundedSetFound) {
                const unsigned first = lowestUnfoundedTrueAtom(I, 0);
                if (first < atomCount) firstUnfoundedAtom = first;
            }
            searchState = SEARCH_BACKJUMP;
            recheckRules.clear();
        }
    }
    modelCheckTimer.stop();
    if (candidateCallback) {
        if (searchState == SEARCH_BACKJUMP) return;
        callbackTimer.start();
        const int accepted = candidateCallback(this, trueAtoms, &I);
        callbackTimer.stop();
        if (!accepted) {
            unfoundedSetFound = 0;
            searchState = SEARCH_BACKJUMP;
        }
    }
    if (searchState == SEARCH_BACKJUMP) return;
    FoundAnswerSet(I);
    unfoundedSetFound = 0;
}

void MODEL_GENERATOR::FoundAnswerSet(GINTERPRET& I) {
    if (!optimumFound) *bestCost = I.cost;
    if (levels > 0 || groundWeakConstraintsExist) {
        // The kept model needs only what the callbacks read: values and cost.
        if (!bestModel) bestModel = std::make_unique<GINTERPRET>();
        bestModel->values = I.values;
        bestModel->mbtCount = I.mbtCount;
        bestModel->cost = I.cost;
        bestModel->recordTrail = false;
    }
    if (optimumFound) {
        ++answerSetsComputed;
    } else if (compareCosts(I.cost, *baseCost) == 0) {
        optimumFound = true;
        ++answerSetsComputed;
    }
    if (!answerSetCallback) return;
    const GINTERPRET* delivered = &I;
    if (groundWeakConstraintsExist) {
        if (!(optimumFound || wctrace || costBoundGiven)) return;
        delivered = bestModel.get();
    }
    callbackTimer.start();
    const int goOn = answerSetCallback(this, trueAtoms, delivered);
    callbackTimer.stop();
    checkOutput();  // output that is lost ends the search at once
    if (!goOn) searchState = SEARCH_STOP;
}
