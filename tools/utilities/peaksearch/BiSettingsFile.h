#pragma once
// The settings file of the peak search ("bi.ini" in the user's work folder), the rules its
// values must keep, and the names of the files a search writes beside its input.

#include <array>
#include <filesystem>
#include <string>

#include "documents/spectra/Spectrum.h"
#include "tools/utilities/peaksearch/LinePeakFinder.h"

// "bi.ini" in the user's work folder.
std::filesystem::path BiSettingsPath();
// Reads the settings into CurrentBiSettings() and the run counter into CurrentSpectrum(); the
// search window is not read: it opens wide (-10000 .. 10000) at every reading. Every value is
// read whole (a decimal comma or text after the number is refused), and a value beyond its
// range is refused: a count or step of lines or points outside 1 .. kLongestSearchLine, a run
// outside 1 .. 9999, a width, level or factor not above 0, a siglevel beyond 0 .. 1, a
// background flag other than 0 or 1. The refused settings take their defaults, and one message
// names each with its line and value.
void ReadBiSettings(const std::filesystem::path& file);
// Writes every key; false when the file could not be written (it is then unchanged).
bool WriteBiSettings(const std::filesystem::path& file);

// The fourteen settings the dialog edits, in the order they are checked.
inline constexpr int kBiSettingCount = 14;
extern const char* const kBiSettingCellNames[kBiSettingCount];
// Checks the values in order against the rules (window inside the spectrum's range, positive
// widths, 1 .. kLongestSearchLine lines or points, siglevel 0..1 ...) and stores each in settings
// as soon as it passes; Xmax is checked against the Xmin just stored, Ymax against Ymin. All
// pass: -1. Otherwise the first failing step, with the values before it stored and the rest as
// they were: the search runs only after a pass of them all, and the window that the settings
// file keeps is not read back (it opens wide at every reading).
int ValidateBiSettings(const std::array<double, kBiSettingCount>& values, const SpectrumRange& range,
                       BiSettings& settings);
// The values of the settings in the same order.
std::array<double, kBiSettingCount> BiSettingValues(const BiSettings& settings);

// The model spectrum and result table names derived from the input name: "run1.spa" gives
// "run1b.spa" and "run1.bir"; the TORVA forms take the next run ("run_R5.2d" gives
// "run_R6.2D"). A derived name never equals the input name.
struct DerivedNames {
  std::string output;
  std::string result;
};
DerivedNames DerivePeakSearchNames(const std::string& input, bool torva, int dimension);
