/*
 * Stores each finished query under the name on top of a stack. A view pushes its own name and pops
 * it when it closes, which uncovers the name of the pending statement.
 */
#include "frontends/sql/sql_translation_state.h"

#include "frontends/sql/sql_result_table.h"

SqlTranslationState::SqlTranslationState() {
    pushNextResultName();
    printedResultName = resultNames_.front();
}

void SqlTranslationState::pushNextResultName() {
    resultNames_.push_back("sql2qo__intern" + std::to_string(resultCount_++));
}

void SqlTranslationState::openView(const std::string& name, const std::vector<std::string>& columns) {
    resultNames_.push_back(name);
    schemas_.registerSchema(name, columns);
}

void SqlTranslationState::closeView(SqlQuery query) {
    storeQuery(resultNames_.back(), std::move(query));
    resultNames_.pop_back();
}

void SqlTranslationState::finishStatement(SqlQuery query) {
    storeQuery(resultNames_.back(), std::move(query));
    // The finished name stays below the new one; storing reads the top alone.
    pushNextResultName();
}
