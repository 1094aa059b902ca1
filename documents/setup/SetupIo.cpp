#include "documents/setup/SetupIo.h"

SetupIoState SetupIo;

void ResetSetupIo() { SetupIo = {}; }

void StartSetupRead(int mode) {
  SetupIo.mode = mode;
  SetupIo.access = "Read";
  SetupIo.lineNumber = 0;
  SetupIo.refused.Clear();
}

void RefuseSetupValue(std::string_view key, std::string_view value, std::string_view expected,
                      std::string_view fault) {
  SetupIo.refused.Add(SetupIo.lineNumber, key, value, expected, fault);
}
