#include "plot/pane/RayFile.h"

#include <algorithm>
#include <span>

#include "montecarlo/MonteCarloSettings.h"
#include "montecarlo/MonteCarloTracker.h"
#include "physics/FileNameEntries.h"
#include "physics/MechanismNames.h"
#include "physics/Paths.h"
#include "separator/Block.h"
#include "transport/records/Ccalc.h"

const std::array<const char*, 33> RayParameterNames = {
    "X [cm]", "X'(Theta) [mrad]", "Y [cm]", "Y'(Phi) [mrad]", "dP/P [%]", "Radial [cm]",
    "Angle [mrad]", "Energy [MeV/u]", "TKE [MeV]", "Momentum [GeV/c]", "Brho [T*m]",
    "Erho [MJ/C]", "Length from Target [m]", "Time from Target [ns]", "Energy Loss (MeV)",
    "Range (mm)", "Reaction", "Cross Section (mb)", "Velocity   [cm/ns]", "Velocity_Z [cm/ns]",
    "Velocity_X [cm/ns]", "Velocity_Y [cm/ns]", "Velocity_XY [cm/ns]", "Mass (amu)",
    "A (mass number)", "Z (atomic number)", "N  (neutron number)", "q (ion charge)", "Z-q",
    "A/q", "A-2q", "A-3q", "0 (empty)"};

namespace {

template <typename... Values>
std::string Format(const char* format, Values... values) {
  const int n = std::snprintf(nullptr, 0, format, values...);
  std::string text(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, values...);
  return text;
}

int FieldKind(const s_RayFileData& settings, int field) {
  const int kind = settings.fieldOrder[static_cast<std::size_t>(field)];
  return kind >= 0 && kind < kRayFileColumnCount ? kind : kRayFileColumnCount - 1;
}

int Locations(const s_RayFileData& s) { return std::clamp(s.locationCount, 0, kRayLocationCount); }
int Fields(const s_RayFileData& s) { return std::clamp(s.fieldCount, 0, kRayFieldCount); }

}  // namespace

char RaySeparator(int index) {
  constexpr char kSeparators[] = {'\t', ';', ',', ' '};
  return index >= 0 && index < 4 ? kSeparators[index] : '\t';
}

std::string RayFilePath(const std::string& name) {
  if (IsAbsolutePath(name)) return name;
  std::string path = name;
  AppendPath(path, UserWorkFolder() + "/files");
  return path;
}

std::string RayFileHeader(const s_RayFileData& s, const MonteCarloTracker& tracker) {
  std::string text;
  if (s.header) {
    const BLOCK* last = tracker.LastBlock();
    const Ccalc* nucleus = tracker.ResultRecord();
    text += Format("! Last block \"%s\", setting fragment: %s (%s); N_Locations=%d;  N_fields=%d;  N_Rays=%d;  Mode=%d\n",
                   last ? last->GetName().c_str() : "",
                   nucleus ? nucleus->GetName(2).c_str() : "",
                   nucleus ? MechanismName(nucleus->GetReactionMechanism()).c_str() : "",
                   s.locationCount, s.fieldCount, s.rayCount, s.mode);
    for (int k = 0; k < Locations(s); ++k) {
      const BLOCK* block = tracker.RayLocationBlock(k);
      text += Format("! location #%02d : %s\n", k + 1, block ? block->GetName().c_str() : "");
    }
  }
  return text + RayColumnLine(s);
}

std::string RayColumnLine(const s_RayFileData& s) {
  const char sep = RaySeparator(s.separator);
  std::string text = "! ";
  if (s.numbering) (text += "N ") += sep;
  const int locations = Locations(s), fields = Fields(s);
  for (int k = 0; k < locations; ++k)
    for (int f = 0; f < fields; ++f) {
      text += Format("%02d-%s", k + 1, RayParameterNames[static_cast<std::size_t>(FieldKind(s, f))]);
      if (k < locations - 1 || f < fields - 1) text += sep;
    }
  return text + "\n";
}

std::string RayDataLine(const s_RayFileData& s, MonteCarloTracker& tracker, int number,
                        bool markUnreached) {
  const char sep = RaySeparator(s.separator);
  std::string text;
  if (s.numbering) (text += std::to_string(number)) += sep;
  const int locations = Locations(s), fields = Fields(s);
  for (int k = 0; k < locations; ++k) {
    const std::span<double> values = tracker.RayLocationValues(k);
    const bool reached = !values.empty() && !(markUnreached && values[0] == kMonteCarloNoValue);
    for (int f = 0; f < fields; ++f) {
      const std::size_t kind = static_cast<std::size_t>(FieldKind(s, f));
      text += reached ? Format("%.5g", kind < values.size() ? values[kind] : 0.0) : "--no--";
      if (k < locations - 1 || f < fields - 1) text += sep;
    }
  }
  return text + "\n";
}

bool RayFileWriter::Open(const std::string& path) {
  Close();
  failedWrites_ = 0;
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void RayFileWriter::Write(const std::string& text) {
  if (!file_ || std::fwrite(text.data(), 1, text.size(), file_) != text.size()) ++failedWrites_;
}

void RayFileWriter::Close() {
  // The last buffered lines reach the disk only now: a failure here lost lines too.
  if (file_ && std::fclose(file_) != 0) ++failedWrites_;
  file_ = nullptr;
}
