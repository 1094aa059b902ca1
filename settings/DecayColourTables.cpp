#include "settings/DecayColourTables.h"

DecayColourTablesRecord DecayColourTables;

const char* DecayClassKey(int decayClass) {
  static constexpr const char* kKeys[kDecayClassCount] = {
      "Doesntexist", "Stable",       "Betap",        "Betam",    "Betap_Betam",
      "Alpha",       "Alpha_Betap",  "Alpha_Betam",  "Proton",   "Proton_Betap",
      "Proton_Alpha", "Spontaneous_fission", "SF_Betap", "SF_Betam", "SF_Alpha",
      "Unbound",     "Unknown",      "Betam_n",      "Betap_p"};
  return decayClass >= 0 && decayClass < kDecayClassCount ? kKeys[decayClass] : "";
}

void ResetDecayColourTables() { DecayColourTables = {}; }
