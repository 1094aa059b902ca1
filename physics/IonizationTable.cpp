#include "physics/IonizationTable.h"

#include <algorithm>

#include "numerics/NoValue.h"
#include "physics/LineParsing.h"
#include "platform/win/FileLines.h"
#include "platform/win/UserFileReading.h"

std::unique_ptr<s_ionization> GlobalIonization;

namespace {

constexpr std::size_t kLongestLine = 199;  // characters the reader takes of a line

int QualityDigitOf(const std::string& text) {
  const std::size_t dot = text.rfind('.');
  const std::size_t position = dot == std::string::npos ? 0 : dot + 1;
  if (position >= text.size()) return 0;
  const char digit = text[position];
  return digit >= '0' && digit <= '7' ? digit - '0' : 0;
}

struct IonizationLine {
  int Z = 0;
  int k = 0;
  double energy = 0.0;
  int flag = 0;
  std::string text;  // after the flag and one optional comma
};

// false unless the line holds Z, k, the energy and the flag, and a text after a flag other
// than 0.
bool ReadIonizationLine(const std::string& line, IonizationLine& out) {
  const char* rest = ReadInt(out.Z, line.c_str());
  if (rest) rest = ReadInt(out.k, rest);
  if (rest) rest = ReadDouble(out.energy, rest);
  if (!rest || !SkipSeparators(rest)) return false;
  rest = ReadInt(out.flag, rest);
  if (rest) {
    if (*rest == ',') ++rest;
    out.text = rest;
    while (!out.text.empty() && (out.text.back() == '\r' || out.text.back() == '\n'))
      out.text.pop_back();
  }
  return out.flag == 0 || !out.text.empty();
}

}  // namespace

int s_ion_local::Clear() {
  int result = energy != 0.0 ? 1 : 0;
  if (ownsText) result += 2;
  energy = 0.0;
  cumulative = 0.0;
  qualityDigit = 0;
  if (ownsText) text.reset();
  ownsText = false;
  return result;
}

int s_ion_local::Set(double energyEv, bool copyText, std::shared_ptr<const std::string> reference) {
  const int cleared = Clear();
  energy = energyEv;
  if (copyText) {
    if (!reference) return -1;
    text = std::make_shared<const std::string>(*reference);
    ownsText = true;
  } else {
    text = std::move(reference);
  }
  qualityDigit = text ? QualityDigitOf(*text) : 0;
  return cleared;
}

s_ionization::s_ionization(const std::filesystem::path& file) {
  for (int Z = 0; Z <= kIonizationMaxZ; ++Z) {
    elements_[Z].Z = Z;
    elements_[Z].stages.resize(std::max(Z, 1));
  }
  ReadFile(file);
  Accumulate();
}

void s_ionization::ReadFile(const std::filesystem::path& file) {
  const std::optional<std::string> text = win::ReadUserFile(file);
  if (!text) {
    missing_ = true;
    return;
  }
  win::FileLines lines(*text);
  for (std::string line; lines.Next(line);) {
    if (line.size() > kLongestLine) line.resize(kLongestLine);
    IonizationLine data;
    if (!ReadIonizationLine(line, data)) continue;
    const int q = data.Z - data.k;
    // A word where the energy belongs holds no energy: the line is skipped.
    if (data.Z < 1 || data.Z > kIonizationMaxZ || q < 0 || q >= data.Z || data.energy == kNoValue)
      continue;
    s_ion_local& entry = elements_[data.Z].stages[q];
    if (data.flag != 0) {
      entry.Set(data.energy, true, std::make_shared<const std::string>(data.text));
      lastText_ = entry.text;
    } else {
      entry.Set(data.energy, false, lastText_);
    }
  }
}

void s_ionization::Accumulate() {
  for (int Z = 1; Z <= kIonizationMaxZ; ++Z) {
    double sum = 0.0;
    for (int q = Z - 1; q >= 0; --q) {
      s_ion_local& entry = elements_[Z].stages[q];
      sum += entry.energy;
      entry.cumulative = sum;
      if (entry.energy <= 0.0) ++missingStages_;
    }
  }
}

const s_ion_local* s_ionization::Find(int Z, int q) const {
  if (Z < 0 || q < 0 || q >= Z) return nullptr;
  const s_ion_z& element = elements_[std::min(Z, kIonizationMaxZ)];
  if (q >= static_cast<int>(element.stages.size())) return nullptr;
  return &element.stages[q];
}

const s_ion_local& s_ionization::Get(int Z, int q) const {
  static const s_ion_local kEmpty;
  if (Z == 0 && q == 0) return elements_[0].stages[0];
  const s_ion_local* entry = Find(Z, q);
  return entry ? *entry : kEmpty;
}

double s_ionization::GetPotential(int Z, int q) const {
  const s_ion_local* entry = Find(Z, q);
  return entry ? entry->cumulative : 0.0;
}

double s_ionization::GetEnergy(int Z, int q) const {
  const s_ion_local* entry = Find(Z, q);
  return entry ? entry->energy : 0.0;
}

std::string s_ionization::GetReference(int Z, int q) const {
  const s_ion_local* entry = Find(Z, q);
  return entry && entry->text ? *entry->text : std::string(" ");
}

int s_ionization::GetQualityDigit(int Z, int q) const {
  const s_ion_local* entry = Find(Z, q);
  return entry ? entry->qualityDigit : 0;
}
