/*
 * Parses one SQL input, standard input when no file is set, and stores its queries as rules of the
 * program.
 */
#include "frontends/sql/sql.h"
#include "frontends/sql/sql.tab.hpp"
#include "frontends/sql/sql_query.h"
#include "frontends/sql/sql_scanner.h"
#include "frontends/sql/sql_translation_state.h"

FILE* sqlScannerInput = nullptr;

int parseSQL() {
    SqlScannerBuffer buffer(sqlScannerInput ? sqlScannerInput : stdin);
    SqlTranslationState state;
    sql::SqlParser parser(state);
    if (parser.parse() != 0) return 1;
    // Waits for the whole parse, since a later statement can close a loop.
    refuseRecursionThroughExcept();
    return 0;
}
