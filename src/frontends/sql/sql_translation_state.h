// What the SQL parser's actions work on while one ".sql" file is read: the
// schemas, the SELECT block being translated and the stack of result names.
//
// The first query statement of a file writes its rows to "sql2qo__intern0", the
// relation printed as the result table; the n-th one to "sql2qo__intern" n-1. A
// view writes to its own name, which is a relation with the view's columns from
// the point where the view starts (so a recursive view can read itself).
#pragma once

#include <string>
#include <vector>

#include "frontends/sql/sql_block.h"
#include "frontends/sql/sql_query.h"
#include "frontends/sql/sql_schemas.h"

class SqlTranslationState {
  public:
    // Pushes the first result name and makes it the printed one.
    SqlTranslationState();

    void registerSchema(const std::string& relation, const std::vector<std::string>& attributes) {
        schemas_.registerSchema(relation, attributes);
    }
    void registerCorrelation(const std::string& correlation, const std::string& relation) {
        block_.registerCorrelation(correlation, relation);
    }
    SqlQuery translateSelect(const std::vector<SqlScalar>& selectList, const SqlCondition& where) {
        SqlQuery query;
        query.push_back(block_.translate(selectList, where));
        return query;
    }

    // A view's query follows; its rows go to `name`, a relation with `columns`.
    void openView(const std::string& name, const std::vector<std::string>& columns);
    void closeView(SqlQuery query);
    // Stores a query statement under the current result name and pushes the next one.
    void finishStatement(SqlQuery query);

  private:
    void pushNextResultName();

    SqlSchemas schemas_;
    SqlBlockTranslator block_{schemas_};
    std::vector<std::string> resultNames_;  // the current result name on top
    unsigned resultCount_ = 0;              // result names made so far
};
