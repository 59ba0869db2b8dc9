/*
 * Keeps the records of database directives in two global vectors and strips the quotes from their
 * text fields.
 */
#include "input/import_export.h"

#include <algorithm>

#include "input/parse_error.h"

std::vector<ODBC_IMPORT> OdbcImports;
std::vector<ODBC_EXPORT> OdbcExports;

void registerODBCImport(ODBC_IMPORT&& record) {
    auto sameDatabase = std::find_if(OdbcImports.begin(), OdbcImports.end(), [&](const ODBC_IMPORT& other) {
        return other.database == record.database;
    });
    // When no record matches, the iterator is end() and this appends; otherwise A, B becomes new
    // A, A, B.
    OdbcImports.insert(sameDatabase, std::move(record));
}

void registerODBCExport(ODBC_EXPORT&& record) { OdbcExports.push_back(std::move(record)); }

std::string quotedField(std::string&& text, const char* message) {
    // The size test keeps a lone quote from counting as both ends.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    reportParseError(message);
    return std::move(text);
}

void processODBCExports(const VATOMSET*, const GINTERPRET*) {}
