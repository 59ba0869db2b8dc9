// The buffer operations of the main scanner (main.ll), for main_parser.cpp only.
#pragma once

#include <cstdio>
#include <string_view>

// A scanner input buffer made current for the lifetime of this object. Each new
// input starts at line start in the initial start condition.
class MainScannerBuffer {
  public:
    explicit MainScannerBuffer(FILE* file);
    explicit MainScannerBuffer(std::string_view text);
    ~MainScannerBuffer();
    MainScannerBuffer(const MainScannerBuffer&) = delete;
    MainScannerBuffer& operator=(const MainScannerBuffer&) = delete;

  private:
    void* buffer_;  // the scanner's buffer state, deleted with this object
};
