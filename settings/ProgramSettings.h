#pragma once
// Program-wide values of the program INI file that belong to no other record.

#include <cstdint>

struct ProgramSettingsRecord {
  std::uint32_t chartBackground = 15658734;  // "Display", "TOI_background": 0x00BBGGRR
  double tweakPercentage = 0.1;              // "Calculation", "Tweak": step of the optical
                                             // block editors' tweak buttons [%]
  int fusionPlotPoints = 32;                 // "Plot", "NP_fusion_plot"
};

extern ProgramSettingsRecord ProgramSettings;

void ResetProgramSettings();
