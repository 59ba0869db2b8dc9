/*
 * Reads ODBC import and export directives through the fixture's parse() and checks the global
 * OdbcImports and OdbcExports they fill. Sizes and indexes here count from the fixture's reset, so
 * both lists must be empty when a test starts. Parse errors go to standard error and to
 * parserErrors, and do not stop a directive from being stored.
 */
#include "input_fixture.h"

namespace {

using ImportExportTest = InputTest;

TEST_F(ImportExportTest, RecordsKeepEverythingButTheCredentials) {
    EXPECT_EQ(parse("#import(db, \"u\", \"secret\", \"SELECT * FROM t\", rel, type : a, b)."
                    "\n#export(db2, \"u\", \"secret\", rel, tab)."
                    "\n#exportQueryResult(db3, \"u\", \"secret\", tab2, \"x > 1\").\n"),
              "");
    ASSERT_EQ(OdbcImports.size(), 1u);
    const ODBC_IMPORT& import = OdbcImports[0];
    EXPECT_EQ(import.database, "db");
    EXPECT_EQ(import.select, "SELECT * FROM t");
    EXPECT_EQ(import.predicate, "rel");
    EXPECT_EQ(import.types, "a, b");
    ASSERT_EQ(OdbcExports.size(), 2u);
    EXPECT_EQ(OdbcExports[0].database, "db2");
    EXPECT_EQ(OdbcExports[0].table, "tab");
    EXPECT_EQ(OdbcExports[0].predicate, "rel");
    // A plain export has no condition and a query result export names no predicate, so those
    // fields stay empty.
    EXPECT_EQ(OdbcExports[0].deleteCondition, "");
    EXPECT_EQ(OdbcExports[1].table, "tab2");
    EXPECT_EQ(OdbcExports[1].predicate, "");
    EXPECT_EQ(OdbcExports[1].deleteCondition, "x > 1");
}

TEST_F(ImportExportTest, ImportsOfOneDatabaseStayTogetherTheLaterFirst) {
    parse(
        "#import(a, \"u\", \"p\", \"s1\", r1).\n"
        "#import(b, \"u\", \"p\", \"s2\", r2).\n"
        "#import(a, \"u\", \"p\", \"s3\", r3).\n");
    ASSERT_EQ(OdbcImports.size(), 3u);
    // The new import goes in front of s1, the earlier one of database a, and b's import is pushed
    // back.
    EXPECT_EQ(OdbcImports[0].select, "s3");
    EXPECT_EQ(OdbcImports[1].select, "s1");
    EXPECT_EQ(OdbcImports[2].select, "s2");
}

TEST_F(ImportExportTest, UnquotedFieldsAreReportedAndTheDirectiveStillRecorded) {
    EXPECT_EQ(parse("#import(db, u, p, s, rel, types : a).\n"),
              "Internal parser invocation: user string must be enclosed by double quotes.\n"
              "Internal parser invocation: password string must be enclosed by double quotes.\n"
              "Internal parser invocation: select string must be enclosed by double quotes.\n"
              "Internal parser invocation: type definition must be start with keyword 'type'.\n");
    ASSERT_EQ(OdbcImports.size(), 1u);
    EXPECT_EQ(OdbcImports[0].select, "s");
    // One error for each of u, p, s and the keyword types.
    EXPECT_EQ(parserErrors, 4);
}

}  // namespace
