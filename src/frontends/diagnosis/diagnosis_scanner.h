// The buffer of the diagnosis scanner (diagnosis.ll), for diagnosis_input.cpp only.
#pragma once

#include <cstdio>

// A scanner input buffer over `file`, made current for the lifetime of this
// object: every file is read afresh, with nothing left over from the one before.
class DiagnosisScannerBuffer {
  public:
    explicit DiagnosisScannerBuffer(FILE* file);
    ~DiagnosisScannerBuffer();
    DiagnosisScannerBuffer(const DiagnosisScannerBuffer&) = delete;
    DiagnosisScannerBuffer& operator=(const DiagnosisScannerBuffer&) = delete;

  private:
    void* buffer_;  // the scanner's buffer state, deleted with this object
};
