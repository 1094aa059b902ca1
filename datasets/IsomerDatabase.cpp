#include "datasets/IsomerDatabase.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "datasets/DatabaseFileWriter.h"
#include "datasets/SourceFile.h"

namespace {

constexpr double kIsomerKeyEnergyRange_keV = 10000.0;  // k of the key: 0 .. 9999
constexpr const char* kIsomerUnknownText = " ";
constexpr const char* kIsomerApproximateMark = "AP";
constexpr const char* kIsomerNewRecordRatio = "10";       // [%], the dialog's new record
constexpr const char* kIsomerNewRecordIntensity = "100";  // [%]
constexpr const char* kIsomerSourceText = "NUBASE2020";

// The fields of the database, 1-based.
enum IsomerField : int {
  kIsomerKey = 1,
  kIsomerA,
  kIsomerZ,
  kIsomerGammaEnergy,
  kIsomerGammaEnergyError,
  kIsomerRatio,
  kIsomerRatioError,
  kIsomerHalfLife,
  kIsomerHalfLifeError,
  kIsomerLevelEnergy,
  kIsomerLevelEnergyError,
  kIsomerSpinParity,
  kIsomerIntensity,
  kIsomerIntensityError,
  kIsomerSource = 20,
};

// A time in microseconds with the digits the table gives.
std::string IsomerMicrosecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", seconds * 1e6);
  return text;
}

// The half-life error in the unit of the value, in seconds; nothing when NUBASE gives none.
std::optional<double> IsomerHalfLifeErrorSeconds(const NubaseIsomer& isomer, double halfLife_s) {
  double value = 0;
  double error = 0;
  if (isomer.halfLifeError.empty() || !ParseReal(isomer.halfLife, value) || !(value > 0) ||
      !ParseReal(isomer.halfLifeError, error))
    return std::nullopt;
  return halfLife_s * error / value;
}

void SetIsomerField(IsomerRecord& record, int field, const std::string& text) {
  record[static_cast<std::size_t>(field - 1)] = text.empty() ? kIsomerUnknownText : text;
}

}  // namespace

std::vector<DbfFieldSpec> IsomerDatabaseFields() {
  const char* names[kIsomerFieldCount] = {"KEY",    "A",       "Z",       "EGAMMA",   "DEGAMMA",  "RATIO",  "DRATIO",
                                          "T12",    "DT12",    "ELEVEL",  "DELEVEL",  "JPI",      "IGAMMA", "DIGAMMA",
                                          "MGAMMA", "MRATIO",  "DMRATIO", "CONVCOEF", "DCONVCOEF", "SOURCE", "USERNAME"};
  std::vector<DbfFieldSpec> fields;
  for (const char* name : names) fields.push_back({name, 'C', kIsomerFieldWidth, 0});
  return fields;
}

std::vector<IsomerRecord> BuildIsomerRecords(const std::vector<NubaseIsomer>& isomers) {
  std::vector<IsomerRecord> records;
  for (const NubaseIsomer& isomer : isomers) {
    double energy_keV = 0;
    const std::optional<double> halfLife_s = HalfLifeSeconds(isomer);
    if (!ParseReal(isomer.excitation_keV, energy_keV) || !(energy_keV > 0) || energy_keV >= kIsomerKeyEnergyRange_keV ||
        !halfLife_s)
      continue;
    IsomerRecord record;
    record.fill(kIsomerUnknownText);
    const long long key = static_cast<long long>(isomer.a) * 1000000 + static_cast<long long>(isomer.z) * 10000 +
                          static_cast<long long>(std::floor(energy_keV));
    SetIsomerField(record, kIsomerKey, std::to_string(key));
    SetIsomerField(record, kIsomerA, std::to_string(isomer.a));
    SetIsomerField(record, kIsomerZ, std::to_string(isomer.z));
    SetIsomerField(record, kIsomerGammaEnergy, isomer.excitation_keV);
    SetIsomerField(record, kIsomerGammaEnergyError, isomer.excitationError_keV);
    SetIsomerField(record, kIsomerRatio, kIsomerNewRecordRatio);
    SetIsomerField(record, kIsomerRatioError, kIsomerApproximateMark);
    SetIsomerField(record, kIsomerHalfLife, IsomerMicrosecondsText(*halfLife_s));
    if (const std::optional<double> error_s = IsomerHalfLifeErrorSeconds(isomer, *halfLife_s))
      SetIsomerField(record, kIsomerHalfLifeError, IsomerMicrosecondsText(*error_s));
    SetIsomerField(record, kIsomerLevelEnergy, isomer.excitation_keV);
    SetIsomerField(record, kIsomerLevelEnergyError, isomer.excitationError_keV);
    SetIsomerField(record, kIsomerSpinParity, isomer.spinParity);
    SetIsomerField(record, kIsomerIntensity, kIsomerNewRecordIntensity);
    SetIsomerField(record, kIsomerIntensityError, kIsomerApproximateMark);
    SetIsomerField(record, kIsomerSource, kIsomerSourceText);
    records.push_back(std::move(record));
  }
  return records;
}

void WriteIsomerDatabase(const std::filesystem::path& file, const std::vector<IsomerRecord>& records) {
  WriteDatabaseFile(file, IsomerDatabaseFields(), RecordTextsOf(records));
}
