/*
 * Turns the text of a small ground program into rule, constraint and weak-constraint objects and
 * runs the model generator on them. Reading goes straight from characters into the containers of
 * the program, and an atom is registered at its first mention. Solving sets global option cells,
 * builds a generator that points into the program's vectors, and gathers answer sets through a
 * callback that reaches its collector by a file-level pointer. Since the option cells, the atom
 * table and that pointer are shared by the whole process, two solves must not overlap, and a
 * program has to outlive the generator made from it.
 */
#include "ground_program.h"

#include <gtest/gtest.h>

#include <cctype>
#include <numeric>
#include <sstream>
#include <stdexcept>

namespace ground_test {

namespace {

class Reader {
  public:
    Reader(const std::string& prefix, const std::string& text, GroundProgram& program)
        : prefix_(prefix), text_(text), program_(program) {}

    void read() {
        skipBlanks();
        while (pos_ < text_.size()) {
            statement();
            skipBlanks();
        }
    }

  private:
    void skipBlanks() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // Moves the position past the token only on a match, so after a failed call the next
    // alternative can be tried at the same place.
    bool accept(const std::string& token) {
        skipBlanks();
        if (text_.compare(pos_, token.size(), token) != 0) return false;
        pos_ += token.size();
        return true;
    }
    void expect(const std::string& token) {
        if (!accept(token)) throw std::runtime_error("expected " + token + " at: " + text_.substr(pos_));
    }
    // The hyphen counts as part of a word, which lets number() read "-3" through here. An empty
    // word is an error, so the callers never get a blank name.
    std::string word() {
        skipBlanks();
        const size_t start = pos_;
        while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_' ||
                                       text_[pos_] == '-'))
            ++pos_;
        if (pos_ == start) throw std::runtime_error("expected a name at: " + text_.substr(pos_));
        return text_.substr(start, pos_ - start);
    }
    int number() { return std::stoi(word()); }

    GATOM atom(const std::string& name) {
        GATOM g(ATOM(prefix_ + "_" + name, {}, PREDICATE_NAMES::IDB_PREDICATE));
        // emplace succeeds only for an index that has no name yet, which keeps a repeated atom
        // from entering the list twice.
        if (program_.names.emplace(g.getIndex(), name).second) program_.atoms.push_back(g.getIndex());
        return g;
    }

    // Called with the '#' already consumed by body(), so it is put back for the lookup; an unknown
    // kind makes at() throw. The elements go in first, then the value is finalized, and only then
    // does the function move into the atom, after which the local pointer is empty.
    // "#count[1,2]{1:a, 1:b}" gives the bounds 1 and 2 and two elements of value 1.
    GATOM aggregate() {
        static const std::map<std::string, AggregateKind> kinds{{"#count", AGGREGATE_COUNT},
                                                                {"#sum", AGGREGATE_SUM},
                                                                {"#times", AGGREGATE_TIMES},
                                                                {"#min", AGGREGATE_MIN},
                                                                {"#max", AGGREGATE_MAX}};
        std::string kindName = "#" + word();
        const AggregateKind kind = kinds.at(kindName);
        expect("[");
        const int lower = number();
        expect(",");
        const int upper = number();
        expect("]");
        expect("{");
        AGGREGATEPRED pred{kind, {TERM::variable(0)}, {}};
        std::unique_ptr<AGGREGATEFUNCTION> function = makeAggregateFunction(pred);
        // The closing brace is tried before the first element because the loop below demands at
        // least one; this is how "{}" is read.
        if (!accept("}")) {
            do {
                const TERM value = TERM::integer(number());
                expect(":");
                const GATOM element = atom(word());
                function->groundSet->insert({value, element});
                function->addPossible(&value);
            } while (accept(","));
            expect("}");
        }
        function->finalizeValue();
        auto aggregateAtom = std::make_unique<AGGREGATEATOM>(std::move(function), TERM::integer(lower), true,
                                                             TERM::integer(upper), true);
        GATOM g(ATOM(kindName, std::move(aggregateAtom)));
        GroundAtoms.normaliseAggregate(g);
        program_.usesAggregates = true;
        return g;
    }

    TCONJUNCTION<TLITERAL<GATOM>> body() {
        TCONJUNCTION<TLITERAL<GATOM>> result;
        do {
            // The blank in the token keeps an atom called "nothing" from being read as the
            // negation of "hing".
            const bool negative = accept("not ");
            // More blanks may follow a matched "not ", and the next line looks at the raw
            // character. At the end of the text that character is the terminating null, so word()
            // reports the error.
            skipBlanks();
            const GATOM a = text_[pos_] == '#' ? (++pos_, aggregate()) : atom(word());
            result.add(TLITERAL<GATOM>(negative, a));
        } while (accept(","));
        return result;
    }

    void statement() {
        if (accept(":-")) {
            program_.constraints.emplace_back(body());
            expect(".");
            return;
        }
        if (accept(":~")) {
            TCONJUNCTION<TLITERAL<GATOM>> b = body();
            expect(".");
            expect("[");
            const int weight = number();
            expect(":");
            const int level = number();
            expect("]");
            // Weights are stored a thousandfold and describe() divides again: "[2:1]" is kept as
            // 2000 and printed as 2.
            program_.weakConstraints.emplace_back(b, TERM::integer(weight * 1000), TERM::integer(level));
            program_.levels = std::max(program_.levels, unsigned(level));
            return;
        }
        TDISJUNCTION<GATOM> head;
        do head.push_back(atom(word()));
        while (accept(" v ") || accept("v "));
        // The pointer stays null for a statement without ":-", so "a v b." reaches the rule with
        // no body object at all.
        std::unique_ptr<TCONJUNCTION<TLITERAL<GATOM>>> b;
        if (accept(":-")) b = std::make_unique<TCONJUNCTION<TLITERAL<GATOM>>>(body());
        expect(".");
        program_.rules.emplace_back(std::move(head), std::move(b));
    }

    std::string prefix_;
    std::string text_;
    GroundProgram& program_;
    size_t pos_ = 0;
};

// What the answer-set callback of a solve collects.
struct Collector {
    const GroundProgram* program;
    std::vector<std::string> answerSets;
    unsigned limit;
};
// The callback's parameters have no room for user data, so solve() points this at its local
// collector before the run and clears it afterwards.
Collector* collector = nullptr;

// The map is keyed by atom index, which gives the order of the names. Costs start with level 1, so
// stored values of 5000 and 0 are shown as "<5,0>".
std::string describe(const GroundProgram& program, const GINTERPRET& I) {
    std::ostringstream out;
    out << "{";
    bool first = true;
    for (const auto& [atom, name] : program.names) {
        if (!isTrue(I.values[atom])) continue;
        out << (first ? "" : ", ") << name;
        first = false;
    }
    out << "}";
    if (program.levels > 0) {
        out << " <";
        for (unsigned l = 0; l < I.cost.levels(); ++l) out << (l ? "," : "") << I.cost.values[l] / 1000;
        out << ">";
    }
    return out.str();
}

// Like the driver's printing callback: only models at the optimum count.
int collect(MODEL_GENERATOR* generator, const VATOMSET*, const GINTERPRET* I) {
    if (!generator->optimumFound) return 1;
    collector->answerSets.push_back(describe(*collector->program, *I));
    ++generator->answerSetsPrinted;
    // A limit of 0 never ends the search here; with a limit of 2 the state changes as the second
    // model is recorded.
    if (collector->limit != 0 && generator->answerSetsPrinted == collector->limit) generator->searchState = 1;
    return 1;
}

// Sets the option cells of a solve and restores them afterwards.
class OptionScope {
  public:
    explicit OptionScope(const SolveOptions& o)
        : heuristics_(optHeuristics), negative_(negativePT), complementary_(complementaryPT), cache_(ptCacheSize) {
        optHeuristics = o.heuristics;
        negativePT = o.negativePT;
        complementaryPT = o.complementaryPT;
        ptCacheSize = o.ptCacheSize;
        // Both counts come from the table as it stands now, so the program must have been read
        // before the scope is opened. The destructor puts back only the four options.
        groundAtomCount = interpretationSize = GroundAtoms.size();
    }
    ~OptionScope() {
        optHeuristics = heuristics_;
        negativePT = negative_;
        complementaryPT = complementary_;
        ptCacheSize = cache_;
    }

  private:
    int heuristics_, negative_, complementary_;
    unsigned cache_;
};

std::unique_ptr<MODEL_GENERATOR> makeGenerator(GroundProgram& program, const SolveOptions& options,
                                               MODEL_CALLBACK callback) {
    // Static because the generator is handed its address and lives on after this function returns.
    static const VATOMSET empty;
    const std::vector<unsigned> modes(options.heuristic.size(), 0);
    // Every level gets the same row listing all levels from 1: two levels make the table {1,2},
    // {1,2}, and a program without weak constraints leaves it empty.
    std::vector<unsigned> everyLevel(program.levels);
    std::iota(everyLevel.begin(), everyLevel.end(), 1u);
    CostLevelTable.assign(program.levels, everyLevel);
    return std::make_unique<MODEL_GENERATOR>(
        &program.rules, &program.constraints, &program.weakConstraints, nullptr, &empty, &empty,
        &options.modelsLimit, nullptr, options.flags, callback, nullptr, program.usesAggregates, nullptr,
        !program.weakConstraints.empty(), !program.weakConstraints.empty(), false, false, program.levels,
        AggregateFunctions.size(), options.heuristic, modes);
}

}  // namespace

GroundProgram readGround(const std::string& prefix, const std::string& text) {
    GroundProgram program;
    Reader(prefix, text, program).read();
    return program;
}

std::vector<std::string> solve(GroundProgram& program, const SolveOptions& options) {
    OptionScope scope(options);
    Collector c{&program, {}, options.modelsLimit};
    collector = &c;
    auto generator = makeGenerator(program, options, collect);
    generator->run();
    // A best model without the optimum flag means the first run only established the best cost.
    // The flag is then set, the base cost goes back to zero on each level, and the second run
    // delivers the models into the same collector. Without any model there is no second run and
    // the list stays empty.
    if (!generator->optimumFound && generator->bestModel) {
        generator->optimumFound = true;
        *generator->baseCost = COST(program.levels, 0);
        generator->run();
    }
    collector = nullptr;
    return c.answerSets;
}

std::string deterministic(GroundProgram& program) {
    OptionScope scope(SolveOptions{});
    auto generator = makeGenerator(program, SolveOptions{}, nullptr);
    // The step prints its result instead of passing it to a callback, so standard output is
    // captured around it. The printed names keep their prefix, as in "{det_a, det_c}", unlike
    // those from solve().
    testing::internal::CaptureStdout();
    generator->runDeterministic();
    std::string out = testing::internal::GetCapturedStdout();
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

}  // namespace ground_test
