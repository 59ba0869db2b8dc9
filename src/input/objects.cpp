/*
 * Builds the table of objects as definitions are parsed and records which inherited atoms a child
 * may override. Parent names are resolved to indices in Objects first; openObject then appends the
 * record and makes it the current object. markInheritedDefinitions walks the ancestors reached
 * from the given parents and adds to each one's overridden set the facts and rule heads that unify
 * with an atom.
 */
#include "input/objects.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "core/option_cells.h"
#include "input/atom_unification.h"
#include "input/parse_error.h"
#include "input/parse_messages.h"

namespace {

// Adds to the object's overridden set each of its facts and rule head atoms that
// shares a ground instance with `atom`.
void markDefinitionsUnifying(const ATOM& atom, unsigned index) {
    std::set<ATOM>& overridden = Objects[index].overridden;
    const VATOMSET& facts = objectFacts(index);
    const bool ground = std::ranges::none_of(atom.getParams(), [](const TERM& t) { return t.isVariable(); });
    if (ground) {
        if (facts.contains(atom)) overridden.insert(atom);
    } else {
        // The range only supplies candidates, so each fact is still tested: p(X,X) does not unify
        // with p(a,b).
        ATOMSET::FIND_RESULT range;
        facts.find(atom, range);
        for (auto fact = range.begin; fact != range.end; ++fact) {
            if (atomsUnify(atom, *fact)) overridden.insert(*fact);
        }
    }
    for (const NonGroundRule& rule : objectRules(index)) {
        for (const ATOM& head : *rule.head) {
            if (atomsUnify(atom, head)) overridden.insert(head);
        }
    }
}

}  // namespace

VATOMSET& objectFacts(unsigned index) { return index == 0 ? EDB : Objects[index].facts; }

std::vector<NonGroundRule>& objectRules(unsigned index) { return index == 0 ? Rules : Objects[index].rules; }

void createDefaultObject() {
    Objects.push_back(OID{TERM::constant("#defaultobject"), std::nullopt, {}, {}, {}});
}

void openObject(std::string_view name, std::optional<std::vector<unsigned>> parents) {
    Objects.push_back(OID{TERM::constant(name), std::move(parents), {}, {}, {}});
    // Objects must already hold the default object; otherwise this index would be 0, which
    // objectFacts and objectRules map to EDB and Rules.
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

// Depth first, with an explicit stack so that a long chain of definitions cannot
// exhaust the call stack; an object reached on several paths is listed once.
std::vector<unsigned> ancestorsOf(const std::optional<std::vector<unsigned>>& parents) {
    std::vector<unsigned> ancestors;
    if (!parents) return ancestors;
    std::unordered_set<unsigned> reached;
    // Reversed so that the first parent written is on top of the stack: parents {2, 3}, where 2
    // has parent 1, give 2, 1, 3.
    std::vector<unsigned> pending(parents->rbegin(), parents->rend());
    while (!pending.empty()) {
        const unsigned index = pending.back();
        pending.pop_back();
        // Tested when popped rather than when pushed, so an index may be pending twice; the later
        // copy is dropped here and its parents are not expanded again.
        if (!reached.insert(index).second) continue;
        ancestors.push_back(index);
        if (const auto& next = Objects[index].parents)
            pending.insert(pending.end(), next->rbegin(), next->rend());
    }
    return ancestors;
}

void markInheritedDefinitions(const ATOM& atom, const std::optional<std::vector<unsigned>>& parents) {
    for (unsigned ancestor : ancestorsOf(parents)) markDefinitionsUnifying(atom, ancestor);
}
