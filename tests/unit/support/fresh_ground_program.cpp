// CTest runs every unit test in a process of its own. When the whole binary runs in
// one process, it starts like a run, with the built-in predicates first in the
// predicate table, and each test suite starts from an empty ground program, so
// that the ground atoms of an earlier suite (a million-atom graph, say) do not
// make every later graph, search and check span them.
#include <gtest/gtest.h>

#include "core/ground_program_reset.h"
#include "test_program.h"

namespace {

class FreshGroundProgram : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest&) override {
        if (PredicateNames.size() == 0) test_program::registerBuiltins();
    }
    void OnTestSuiteStart(const testing::TestSuite&) override { resetGroundProgram(); }
};

const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshGroundProgram);
    return true;
}();

}  // namespace
