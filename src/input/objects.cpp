#include "input/objects.h"

#include <algorithm>

#include "core/option_cells.h"
#include "input/parse_error.h"
#include "input/parse_messages.h"

namespace {

bool definesAsRuleHead(const std::vector<NonGroundRule>& rules, const ATOM& atom) {
    return std::any_of(rules.begin(), rules.end(), [&](const NonGroundRule& rule) {
        return rule.head && std::find(rule.head->begin(), rule.head->end(), atom) != rule.head->end();
    });
}

}  // namespace

VATOMSET& objectFacts(unsigned index) { return index == 0 ? EDB : Objects[index].facts; }

std::vector<NonGroundRule>& objectRules(unsigned index) { return index == 0 ? Rules : Objects[index].rules; }

void createDefaultObject() {
    Objects.push_back(OID{TERM::constant("#defaultobject"), std::nullopt, {}, {}, {}});
}

void openObject(std::string_view name, std::optional<std::vector<unsigned>> parents) {
    Objects.push_back(OID{TERM::constant(name), std::move(parents), {}, {}, {}});
    currentObject = int(Objects.size() - 1);
}

void addParentObject(std::vector<unsigned>& parents, std::string_view name) {
    auto [constant, known] = SymbolicConstants.find(name);
    if (known) {
        for (unsigned i = 0; i < Objects.size(); ++i) {
            if (Objects[i].id == TERM(TERM::CONSTANT, constant)) {
                parents.push_back(i);
                return;
            }
        }
    }
    reportParseError(parse_messages::kUndefinedObject);
}

// Depth first over the ancestors, with an explicit stack so that a long chain of
// definitions cannot exhaust the call stack.
void markInheritedDefinitions(const ATOM& atom, const std::optional<std::vector<unsigned>>& parents) {
    if (!parents) return;
    struct PendingList {
        const std::vector<unsigned>* objects;  // a parent list being walked
        size_t next;                           // its next position
    };
    std::vector<PendingList> pending{{&*parents, 0}};
    while (!pending.empty()) {
        PendingList& list = pending.back();
        if (list.next == list.objects->size()) {
            pending.pop_back();
            continue;
        }
        const unsigned index = (*list.objects)[list.next++];
        OID& parent = Objects[index];
        if (parent.overridden.count(atom)) {
            pending.pop_back();
            continue;
        }
        if (objectFacts(index).contains(atom) || definesAsRuleHead(objectRules(index), atom))
            parent.overridden.insert(atom);
        if (parent.parents) pending.push_back({&*parent.parents, 0});
    }
}
