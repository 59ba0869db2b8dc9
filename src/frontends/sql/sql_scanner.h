// The buffer operations of the SQL scanner (sql.ll), for sql_reader.cpp only.
#pragma once

#include <cstdio>

// The scanner reads `file` from its start for the lifetime of this object.
class SqlScannerBuffer {
  public:
    explicit SqlScannerBuffer(FILE* file);
    ~SqlScannerBuffer();
    SqlScannerBuffer(const SqlScannerBuffer&) = delete;
    SqlScannerBuffer& operator=(const SqlScannerBuffer&) = delete;

  private:
    void* buffer_;  // the scanner's buffer state, deleted with this object
};
