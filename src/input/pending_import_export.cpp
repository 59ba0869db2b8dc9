// Stand-in until the directive records exist: no directive can have been read.
#include "input/import_export.h"

std::vector<ODBC_IMPORT> OdbcImports;
std::vector<ODBC_EXPORT> OdbcExports;

void processODBCExports(const VATOMSET*, const GINTERPRET*) {}
