/*
 * Flattens rules into one atom array with three adjacent ranges per rule, and notes repeated atoms
 * and head-body overlap once so that checks need not search for them. Pointers to the rules are
 * kept, so the rules must outlive this object and stay in place.
 */
#include "checker/check_rules.h"

CheckRules::CheckRules(const std::vector<GroundRule>& rules, size_t atomCount) {
    for (const GroundRule& rule : rules) add(rule);
    // Counting sort by head atom. Heads {2} and {0, 2} over three atoms give starts 0, 1, 1, 3 and
    // entries 1, 0, 1. Filling in rule order keeps each atom's positions ascending.
    headIndexStart_.assign(atomCount + 1, 0);
    for (uint32_t r = 0; r < size(); ++r) {
        for (uint32_t h : head(r)) ++headIndexStart_[h + 1];
    }
    for (size_t a = 0; a < atomCount; ++a) headIndexStart_[a + 1] += headIndexStart_[a];
    headIndex_.resize(headIndexStart_.back());
    std::vector<uint32_t> fill(headIndexStart_.begin(), headIndexStart_.end() - 1);
    for (uint32_t r = 0; r < size(); ++r) {
        for (uint32_t h : head(r)) headIndex_[fill[h]++] = r;
    }
    selected_.assign((size() + 63) / 64, 0);
    marks_ = {};
}

CheckRules::CheckRules(const TPROGRAM<GATOM>& rules) {
    // headIndexStart_ stays empty here, which makes rulesWithHeadIn return every position.
    for (const GroundRule* rule : rules) add(*rule);
    marks_ = {};
}

void CheckRules::add(const GroundRule& rule) {
    Shape shape;
    shape.begin = uint32_t(atoms_.size());
    for (GATOM h : *rule.head) atoms_.push_back(h.getIndex());
    shape.headEnd = shape.positiveEnd = uint32_t(atoms_.size());
    if (rule.body) {
        for (const TLITERAL<GATOM>& l : *rule.body) {
            atoms_.push_back(l.atom.getIndex());
            // The ranges rely on positive literals preceding negative ones in the body.
            if (!l.negative) shape.positiveEnd = uint32_t(atoms_.size());
        }
    }
    shape.end = uint32_t(atoms_.size());
    // Marks by atom: 2k + 1 once seen in the head of rule k, 2k + 2 once seen in
    // its positive body.
    const uint32_t headMark = 2 * uint32_t(shapes_.size()) + 1, bodyMark = headMark + 1;
    for (uint32_t i = shape.begin; i < shape.positiveEnd; ++i) {
        if (atoms_[i] >= marks_.size()) marks_.resize(atoms_[i] + 1, 0);
    }
    for (uint32_t i = shape.begin; i < shape.headEnd; ++i) {
        if (marks_[atoms_[i]] == headMark) shape.repeatsAtom = true;
        marks_[atoms_[i]] = headMark;
    }
    for (uint32_t i = shape.headEnd; i < shape.positiveEnd; ++i) {
        uint32_t& mark = marks_[atoms_[i]];
        if (mark == headMark) shape.bodyMeetsHead = true;
        if (mark == bodyMark) shape.repeatsAtom = true;
        if (mark != headMark) mark = bodyMark;
    }
    shapes_.push_back(shape);
    rules_.push_back(&rule);
}
