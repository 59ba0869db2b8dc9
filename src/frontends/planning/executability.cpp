/*
 * Detects cyclic dependencies between actions and breaks them by rewriting PlanningRules in place.
 * After the rewrite an action with conditions depends only on a free choice, while its if-part
 * supports the "$exec_" atom, so conditions that mention other actions no longer lead back to an
 * action head.
 */
#include "frontends/planning/executability.h"

#include <utility>
#include <vector>

#include "frontends/planning/planning_model.h"

namespace {

constexpr const char* kExecPrefix = "$exec_";

bool hasActionHead(const KRULE& rule) { return rule.head && isAction(rule.head->name); }

// Whether the directed graph has a cycle (a self-loop included): a depth-first
// search that meets a node still on its path.
bool hasCycle(const std::vector<std::vector<unsigned>>& successors) {
    enum Mark : char { UNSEEN, ON_PATH, DONE };
    std::vector<Mark> marks(successors.size(), UNSEEN);
    std::vector<std::pair<unsigned, size_t>> path;  // node, next successor to visit
    for (unsigned start = 0; start < successors.size(); ++start) {
        if (marks[start] != UNSEEN) continue;
        marks[start] = ON_PATH;
        path.emplace_back(start, 0);
        while (!path.empty()) {
            auto& [node, next] = path.back();
            if (next == successors[node].size()) {
                marks[node] = DONE;
                path.pop_back();
                continue;
            }
            // The index advances before the push, so the search resumes at the following successor
            // when this node is on top again. The successor is copied because emplace_back may
            // invalidate the references into path.
            const unsigned successor = successors[node][next++];
            // With edges a to b and b to a, the search from a pushes b, whose successor a is still
            // ON_PATH: a cycle. A DONE node is skipped, as all it reaches has been explored
            // without finding one.
            if (marks[successor] == ON_PATH) return true;
            if (marks[successor] == UNSEEN) {
                marks[successor] = ON_PATH;
                path.emplace_back(successor, 0);
            }
        }
    }
    return false;
}

}  // namespace

bool actionDependenciesCyclic() {
    // The graph is kept apart from the program's predicates, so that action names
    // never meet the names of the translation.
    std::vector<std::vector<unsigned>> successors(ActionNames.size());
    for (const KRULE& rule : PlanningRules) {
        if (!hasActionHead(rule)) continue;
        const unsigned head = ActionNames.find(rule.head->name).first;
        for (const KLITERAL& literal : rule.ifPart) {
            if (literal.naf || !isAction(literal.atom.name)) continue;
            // Edges run from condition to head: "executable a if b" adds b to a.
            successors[ActionNames.find(literal.atom.name).first].push_back(head);
        }
    }
    return hasCycle(successors);
}

void rewriteExecutability() {
    // Collected apart, since growing PlanningRules inside the loop would invalidate the reference
    // to the current rule.
    std::vector<KRULE> added;
    for (KRULE& rule : PlanningRules) {
        if (!hasActionHead(rule) || rule.ifPart.empty()) continue;
        // A copy, because the rule's head is replaced below.
        const KATOM action = *rule.head;
        const KATOM exec(false, kExecPrefix + action.name, action.params);

        KRULE choice;
        choice.total = true;
        choice.head = action;
        added.push_back(std::move(choice));

        KRULE abnormal;
        // A headless rule: after the action without its "$exec_" atom. Several rules for one
        // action derive the same "$exec_" predicate, so one satisfied condition is enough.
        abnormal.afterPart = {KLITERAL(false, action), KLITERAL(true, exec)};
        added.push_back(std::move(abnormal));

        rule.head = exec;
        rule.total = false;
    }
    PlanningRules.insert(PlanningRules.end(), added.begin(), added.end());
}
