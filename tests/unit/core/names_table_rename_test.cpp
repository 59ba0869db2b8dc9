/*
 * Checks that renaming an entry of a names table keeps its index and leaves the old name usable
 * for lookups.
 */
#include <gtest/gtest.h>

#include "core/names_table.h"

namespace {

TEST(NamesTableRename, NewNameTakesTheIndexAndTheOldOneStillFindsIt) {
    NAMESTABLE<NAMES_ITEM> table;
    table.intern("first");
    table.intern("\"_aux\"");
    table.rename(1, "pred0");
    EXPECT_EQ(table[1].view(), "pred0");
    EXPECT_EQ(table.find("pred0"), std::make_pair(1u, true));
    EXPECT_EQ(table.find("\"_aux\""), std::make_pair(1u, true));
    // The old name still counts as present, so interning it again reports false and adds nothing;
    // the next new name therefore gets index 2.
    EXPECT_EQ(table.internNew("\"_aux\""), std::make_pair(1u, false));
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.intern("other"), 2u);
    // Growth of the index after a rename keeps both names.
    for (unsigned i = 0; i < 1000; ++i) table.intern("n" + std::to_string(i));
    EXPECT_EQ(table.find("\"_aux\""), std::make_pair(1u, true));
    EXPECT_EQ(table.find("pred0"), std::make_pair(1u, true));
    EXPECT_EQ(table.find("first"), std::make_pair(0u, true));
}

}  // namespace
