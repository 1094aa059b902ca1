#include "tools/utilities/peaksearch/BiSettingsFile.h"

#include <cstdio>
#include <string>

#include "documents/options/CheckedProfileReader.h"
#include "physics/FileNameEntries.h"
#include "platform/win/NumberField.h"
#include "platform/win/Profile.h"
#include "tools/utilities/peaksearch/PeakSearch.h"

namespace {

constexpr const char* kSizes = "Sizes";
constexpr const char* kSearch = "Search";
constexpr int kDefaultRun = 100;
constexpr int kLastRun = 9999;

// "%.3f", or the shortest text that reads back as the value where that does not (a core level
// of 0.0004 would read back as 0, which the reader refuses).
std::string Real(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  return win::ExactNumberText(text, value);
}

}  // namespace

std::filesystem::path BiSettingsPath() { return std::filesystem::path(UserWorkFolder()) / "bi.ini"; }

void ReadBiSettings(const std::filesystem::path& file) {
  const win::Profile profile(file);
  CheckedProfileReader r(profile);
  // Every setting starts from its default, which a missing or refused value leaves in place.
  BiSettings& s = CurrentBiSettings();
  s = BiSettings{};
  // Widths, levels and factors: above 0.
  r.RealAbove(kSizes, "xsigma", s.xsigma, 0);
  r.RealAbove(kSizes, "ysigma", s.ysigma, 0);
  // Counts and steps of lines and points: at least one, at most a line's points.
  r.Int(kSearch, "minbipeak", s.minbipeak, 1, kLongestSearchLine);
  r.Int(kSearch, "bi_step", s.bi_step, 1, kLongestSearchLine);
  r.Int(kSearch, "stepave", s.stepave, 1, kLongestSearchLine);
  r.RealAbove(kSearch, "level", s.level, 0);
  r.Real(kSearch, "siglevel", s.siglevel, 0, 1);
  r.RealAbove(kSearch, "sigave", s.sigave, 0);
  r.RealAbove(kSearch, "piklev", s.piklev, 0);
  r.RealAbove(kSearch, "coefsi", s.coefsi, 0);
  r.Int(kSearch, "SubstractBackground", s.SubstractBackground, 0, 1);
  CurrentSpectrum().Nrun = kDefaultRun;
  r.Int(kSearch, "Nrun", CurrentSpectrum().Nrun, 1, kLastRun);
  // The search window is written for the file's own sake; it opens wide at every reading.
  for (const char* key : {"xmin", "xmax", "ymin", "ymax"}) r.Know(kSizes, key);
  r.Show(file.string(), "These values of the file were refused; the settings they name take their defaults:");
}

bool WriteBiSettings(const std::filesystem::path& file) {
  win::Profile profile(file);
  const BiSettings& s = CurrentBiSettings();
  profile.SetString(kSizes, "xmin", Real(s.xmin));
  profile.SetString(kSizes, "xmax", Real(s.xmax));
  profile.SetString(kSizes, "xsigma", Real(s.xsigma));
  profile.SetString(kSizes, "ymin", Real(s.ymin));
  profile.SetString(kSizes, "ymax", Real(s.ymax));
  profile.SetString(kSizes, "ysigma", Real(s.ysigma));
  profile.SetString(kSearch, "minbipeak", std::to_string(s.minbipeak));
  profile.SetString(kSearch, "bi_step", std::to_string(s.bi_step));
  profile.SetString(kSearch, "stepave", std::to_string(s.stepave));
  profile.SetString(kSearch, "level", Real(s.level));
  profile.SetString(kSearch, "siglevel", Real(s.siglevel));
  profile.SetString(kSearch, "sigave", Real(s.sigave));
  profile.SetString(kSearch, "piklev", Real(s.piklev));
  profile.SetString(kSearch, "coefsi", Real(s.coefsi));
  profile.SetString(kSearch, "SubstractBackground", std::to_string(s.SubstractBackground));
  profile.SetString(kSearch, "Nrun", std::to_string(CurrentSpectrum().Nrun));
  return profile.Save();
}

const char* const kBiSettingCellNames[kBiSettingCount] = {
    "Xmin", "Xmax", "Xsigma", "Ymin", "Ymax", "Ysigma", "minbipeak",
    "level", "sigave", "piklev", "bi_step", "siglevel", "stepave", "coefsi"};

std::array<double, kBiSettingCount> BiSettingValues(const BiSettings& s) {
  return {s.xmin, s.xmax, s.xsigma, s.ymin, s.ymax, s.ysigma, double(s.minbipeak),
          s.level, s.sigave, s.piklev, double(s.bi_step), s.siglevel, double(s.stepave), s.coefsi};
}

int ValidateBiSettings(const std::array<double, kBiSettingCount>& v, const SpectrumRange& range,
                       BiSettings& settings) {
  // Limits a little beyond the range maximum, so that the maximum as printed passes.
  const auto upper = [](double maximum) { return maximum * (maximum > 0 ? 1.00001 : 0.99999); };
  const auto count = [](double value) { return value >= 1 && value <= kLongestSearchLine; };
  // Each value is stored as soon as it passes; Xmax is checked against the Xmin just stored.
  if (!(range.xMin <= v[0] && v[0] <= range.xMax)) return 0;
  settings.xmin = v[0];
  if (!(v[1] <= upper(range.xMax) && v[1] >= settings.xmin)) return 1;
  settings.xmax = v[1];
  if (!(v[2] > 0)) return 2;
  settings.xsigma = v[2];
  if (!(v[3] * 1.00001 >= range.yMin && v[3] <= range.yMax * 1.00001)) return 3;
  settings.ymin = v[3];
  if (!(v[4] <= upper(range.yMax) && v[4] >= settings.ymin)) return 4;
  settings.ymax = v[4];
  if (!(v[5] > 0)) return 5;
  settings.ysigma = v[5];
  if (!count(v[6])) return 6;
  settings.minbipeak = static_cast<int>(v[6]);
  if (!(v[7] > 0)) return 7;
  settings.level = v[7];
  if (!(v[8] > 0)) return 8;
  settings.sigave = v[8];
  if (!(v[9] > 0)) return 9;
  settings.piklev = v[9];
  if (!count(v[10])) return 10;
  settings.bi_step = static_cast<int>(v[10]);
  if (!(v[11] >= 0 && v[11] <= 1)) return 11;
  settings.siglevel = v[11];
  if (!count(v[12])) return 12;
  settings.stepave = static_cast<int>(v[12]);
  if (!(v[13] > 0)) return 13;
  settings.coefsi = v[13];
  return -1;
}

DerivedNames DerivePeakSearchNames(const std::string& input, bool torva, int dimension) {
  const auto slash = input.find_last_of("/\\");
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const auto dot = input.rfind('.');
  const bool hasDot = dot != std::string::npos && dot > nameStart;
  DerivedNames names;
  if (!hasDot) {
    names.output = input + "b";
    names.result = input + ".bir";
    return names;
  }
  if (torva) {
    names.output = input.substr(0, dot + 1) + (dimension == 2 ? "2D" : "1D");
    const auto r = names.output.rfind('R');
    if (r != std::string::npos && r > nameStart && r + 1 < dot) {
      char& run = names.output[r + 1];
      if (run >= '0' && run <= '9') run = run == '9' ? '0' : static_cast<char>(run + 1);
    }
  } else {
    names.output = input.substr(0, dot) + "b" + input.substr(dot);
  }
  // A model never takes the place of the measured spectrum ("run.2D" of the TORVA form).
  if (names.output == input) names.output = input.substr(0, dot) + "b" + input.substr(dot);
  names.result = input.substr(0, dot) + ".bir";
  if (names.result == input || names.result == names.output)
    names.result = input.substr(0, dot) + "_result.bir";
  return names;
}
