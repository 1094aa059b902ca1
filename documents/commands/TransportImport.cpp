#include "documents/commands/TransportImport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <tuple>

#include "documents/commands/CommandMessages.h"
#include "documents/commands/DocumentCommands.h"
#include "documents/commands/DocumentState.h"
#include "documents/setup/SetupDocument.h"
#include "documents/startup/FileNameTable.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "platform/win/FileLines.h"
#include "platform/win/NumberRow.h"
#include "platform/win/UserFileReading.h"
#include "separator/BlockCible.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockFactory.h"
#include "separator/BlockFit.h"
#include "separator/BlockLine.h"
#include "separator/BlockRotate.h"
#include "separator/BlockTypes.h"
#include "separator/LineBeam.h"
#include "separator/LineChange.h"
#include "separator/LineOptics.h"
#include "separator/SlitPair.h"
#include "settings/MechanismOptions.h"
#include "transport/CalcListOperations.h"
#include "transport/TransportSettings.h"

namespace {

constexpr std::size_t kTitleLength = 999;
constexpr int kInactiveKind = 10;        // only -10.x is accepted with a sign
constexpr double kLargestTypeCode = 100;  // beyond the codes of every element
constexpr int kFirstElementCounter = 2;  // unlabelled records are numbered from 3
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kSmallest = 1e-10;      // least field [kG] and radius [m] of a bend
constexpr int kDipoleMatrixComputed = 1;
constexpr int kShowField = 2;
constexpr int kSpecialParameters = 20;

constexpr const char* kCannotOpen = "Couldn't open!";
constexpr const char* kEmptyFile = "empty file";
constexpr const char* kNotTransportFile = "It's not Transport file!";
constexpr const char* kTruncatedFile =
    "The file ends before its SENTINEL line: it seems to be truncated.\nNothing was imported.";

enum TransportKind {
  kBeamRecord = 1,
  kPoleFace = 2,
  kDriftRecord = 3,
  kBend = 4,
  kQuadrupole = 5,
  kFitConstraint = 10,
  kSpecialParameter = 16,
  kSextupole = 18,
  kBeamRotation = 20,
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimmedStart(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return text.substr(i);
}

std::string_view TrimmedRecord(std::string_view text) {
  text = TrimmedStart(text);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Where the label and its two delimiters stand in the record; npos when it has none.
std::pair<std::size_t, std::size_t> LabelSpan(std::string_view record) {
  for (char quote : {'"', '\'', '/'}) {
    const std::size_t open = record.find(quote);
    if (open == std::string_view::npos) continue;
    const std::size_t close = record.find(quote, open + 1);
    if (close != std::string_view::npos) return {open, close};
  }
  return {std::string_view::npos, std::string_view::npos};
}

// The most parameters a record of each kind takes: a decimal comma splits one number into two
// and would move every later parameter, so a record of more is refused.
std::size_t MostParameters(int kind) {
  switch (kind) {
    case kPoleFace:
    case kDriftRecord:
    case kBeamRotation: return 1;
    case kSpecialParameter: return 2;
    case kBend:
    case kQuadrupole:
    case kSextupole: return 3;
    case kFitConstraint: return 4;
    default: return std::tuple_size_v<decltype(TransportRecord::p)>;
  }
}

// What stands in the list for a refused record: no block, but an element of the file's count
// when its code is not negative, so that the records after it keep their numbers.
TransportRecord RefusedRecordPlace(std::string_view record) {
  TransportRecord place;
  place.code = TrimmedStart(record).front() == '-' ? -1.0 : 0.0;
  return place;
}

// The line "0" (also written "+0") before the records.
bool IsDataStart(std::string_view line) {
  std::string_view text = TrimmedStart(line);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return !text.empty() && text.front() == '0';
}

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// What the records leave for the records after them.
struct ImportState {
  std::array<double, kSpecialParameters + 1> special{};  // entries 1..20
  double pendingPoleFace = 0.0;
  int pendingCounter = -1;  // the counter of the pole-face record that left an angle
  int bendCounter = -1;     // the counter of the last bend record
  double brho = 0.0;        // [T m]
};

// The beam rigidity of the projectile in use [T m].
double ProjectileBrho() {
  return BrhoFromEnergy(GlobalProjectile.GetEnergy(), GlobalProjectile.GetIonMassAtQ(),
                        GlobalProjectile.GetQ());
}

// The label of a record without one: "_" and the element counter plus one.
std::string NumberedLabel(int counter) {
  char text[16];
  std::snprintf(text, sizeof text, "_%03d", counter + 1);
  return text;
}

BLOCK_D* LastDipole() {
  return BlockLine.last && BlockLine.last->GetType() == kBlockDipole
             ? static_cast<BLOCK_D*>(BlockLine.last)
             : nullptr;
}

void ApplyBeam(const TransportRecord& r, ImportState& state) {
  GlobalProjectile.SetNuclide(1, 0, 1);
  SetSecTargetWindowFromProjectile();
  BlockLine.target->GetMaterial().SetThickness(0.0);
  BlockLine.stripper->GetMaterial().SetThickness(0.0);
  SettingFragment.AssignFullyStripped(GlobalProjectile);
  MechanismOptions.reaction = 0;
  // cm to mm for the sizes; angles in mrad and delta in percent as they stand.
  const double scale[] = {10.0, 1.0, 10.0, 1.0, 10.0, 1.0};
  for (int i = 0; i < 6; ++i) {
    if (r.P(i + 1) > 0.0) LineInitialBeam[i][0] = r.P(i + 1) * scale[i];
  }
  if (r.P(7) > 0.0) {
    GlobalProjectile.SetEnergy(EnergyFromMomentum(GlobalProjectile, r.P(7) * 1000.0, 0.0));
  }
  for (int i = 0; i < OPTICAL_MATRIX::kSize; ++i) {
    for (int j = 0; j < OPTICAL_MATRIX::kSize; ++j) LineTotalMatrix[i][j] = 0.0;
  }
  state.brho = ProjectileBrho();
  auto* tuning = static_cast<BLOCK_D*>(CreateBlock(kBlockDipole, "tuning", nullptr));
  tuning->SetSecondOrder(false);
  tuning->GetSlits().TurnOffAndHide();
  tuning->SetLength(1e-5, true);
  tuning->SetRadius(3.0);
  tuning->SetAngle(1e-4);
  tuning->SetBrho(state.brho);
}

// A pole face right after a bend is its exit face; any other one is the entrance face of the
// next bend (so neither the "tuning" dipole behind the beam record nor the first of two bends
// that touch takes it).
void ApplyPoleFace(const TransportRecord& r, int counter, ImportState& state) {
  if (!r.Given(1)) return;
  BLOCK_D* dipole = LastDipole();
  if (dipole && state.bendCounter == counter - 1) {
    dipole->Exit().angle = r.P(1);
    dipole->SetEdgesUsed(dipole->GetUseFringeField(), true);
    dipole->ComputeMatrix(false);
    return;
  }
  state.pendingPoleFace = r.P(1);
  state.pendingCounter = counter;
}

void ApplyBend(const TransportRecord& r, const std::string& label, int counter,
               ImportState& state) {
  state.bendCounter = counter;
  auto* dipole = static_cast<BLOCK_D*>(CreateBlock(kBlockDipole, label.c_str(), nullptr));
  dipole->SetSecondOrder(true);
  dipole->GetSlits().TurnOffAndHide();
  dipole->SetSEMethod(kDipoleMatrixComputed);
  dipole->SetLength(r.P(1), true);
  double field = r.Given(2) ? r.P(2) : 0.0;  // [kG]
  dipole->SetFieldIndex(r.Given(3) ? r.P(3) : 0.0);
  if (std::fabs(field) < kSmallest) field = field < 0.0 ? -kSmallest : kSmallest;
  double radius = state.brho / std::fabs(field) * 10.0;  // kG to T
  if (std::fabs(radius) < kSmallest) radius = kSmallest;
  dipole->SetRadius(radius);
  dipole->SetBrho(state.brho);
  const double angle = r.P(1) / radius * kRadiansToDegrees;
  dipole->SetAngle(field < 0.0 ? -angle : angle);
  const bool afterPoleFace = state.pendingCounter >= 0 && counter == state.pendingCounter + 1;
  if (afterPoleFace) dipole->Entrance().angle = state.pendingPoleFace;
  dipole->SetEdgesUsed(afterPoleFace, false);
  dipole->Entrance().curvature = state.special[12];
  dipole->Exit().curvature = state.special[13];
  dipole->SetSecondFieldIndex(state.special[1]);
  dipole->SetGapVert(state.special[5]);
  dipole->SetFringeIntegrals(state.special[7], state.special[8]);
  dipole->ComputeMatrix(false);
}

// Quadrupoles and sextupoles: magnetic multipole drifts.
void ApplyMultipole(const TransportRecord& r, const std::string& label, bool sextupole,
                    const ImportState& state) {
  auto* drift = static_cast<BLOCK_Drift*>(CreateBlock(kBlockDrift, label.c_str(), nullptr));
  if (r.P(1) > 0.0) {
    drift->SetLength(r.P(1), true);
    drift->SetEffectiveLength(r.P(1));
  }
  if (r.Given(2)) {
    if (sextupole) {
      drift->SetSextupoleField(r.P(2));
    } else {
      drift->SetMagneticField(r.P(2));
    }
  }
  if (r.Given(3)) {
    drift->SetRadius(r.P(3));
    drift->SetSextupoleRadius(r.P(3));
  }
  drift->SetIncludeSecondOrder(true);
  drift->SetCorrespondBrho(state.brho);
  drift->SetMode(kDriftMagneticMultipole);
  if (!sextupole) drift->SetShowLength(kShowField);
}

// The record was checked when the file was read (TransportConstraintCode).
void ApplyFitConstraint(const TransportRecord& r, const std::string& label) {
  auto* fit = static_cast<BLOCK_Fit*>(CreateBlock(kBlockFit, label.c_str(), nullptr));
  fit->Constraint = TransportConstraintCode(r).value_or(0);
  fit->Operand = r.CodeDigit();
  fit->Value = r.P(3);
  fit->Precision = r.P(4);
  fit->Active = r.Inactive() ? 0 : 1;
}

void ApplyRotation(const TransportRecord& r, const std::string& label) {
  auto* rotation = static_cast<BLOCK_Rotate*>(CreateBlock(kBlockRotate, label.c_str(), nullptr));
  const double angle = r.P(1);
  if (angle == 0.0 || angle == -90.0 || angle == 90.0 || angle == 180.0) rotation->SetAngle(angle);
}

}  // namespace

int TransportRecord::Kind() const { return static_cast<int>(std::fabs(code)); }

int TransportRecord::CodeDigit() const {
  const double unsignedCode = std::fabs(code);
  return static_cast<int>((unsignedCode - Kind() + 0.001) * 10.0);
}

std::string CopyQuotedLabel(std::string_view record) {
  const auto [open, close] = LabelSpan(record);
  if (open == std::string_view::npos) return {};
  return std::string(record.substr(open + 1, std::min<std::size_t>(close - open - 1,
                                                                   kTransportLabelLength)));
}

std::optional<TransportRecord> ParseTransportRecord(std::string_view record, std::string* fault) {
  if (fault) fault->clear();
  const std::string_view text = TrimmedStart(record);
  if (text.empty()) return std::nullopt;
  // A code begins like a number: with a digit, "+" or "." ("+3.0", ".5").
  const bool digit = (text.front() >= '0' && text.front() <= '9') || text.front() == '+' || text.front() == '.';
  if (!digit && text.front() != '-') return std::nullopt;
  std::string numbersText(record);
  const auto [open, close] = LabelSpan(record);
  if (open != std::string_view::npos) numbersText.replace(open, close - open + 1, " ");
  // The code and up to eight parameters, separated by blanks or commas, each a whole number.
  constexpr std::size_t kMostFields = std::tuple_size_v<decltype(TransportRecord::p)> + 1;
  const win::NumberRow numbers = win::ReadNumberRow(numbersText,
      {.fewest = 1, .most = kMostFields, .separators = " \t,"});
  const auto refuse = [&](std::string text) {
    if (fault) *fault = std::move(text);
    return std::nullopt;
  };
  // A code that does not read is told where it begins as an element's does: with a digit, or
  // with the whole part of an inactive constraint ("-10,5", a decimal comma).
  const win::FieldNumber whole = win::ReadIntegerField(text.substr(0, text.find_first_not_of("0123456789", 1)));
  const bool inactiveCode = whole.Ok() && whole.value == -kInactiveKind;
  if (numbers.values.empty())
    return digit || inactiveCode ? refuse(win::NumberRowFaultText(numbers)) : std::nullopt;
  // Type codes are small; other records are no elements and are passed over.
  const double code = numbers.values[0];
  if (!(std::fabs(code) < kLargestTypeCode)) return std::nullopt;
  if (!digit && static_cast<int>(code) != -kInactiveKind) return std::nullopt;
  if (!numbers.Ok()) return refuse(win::NumberRowFaultText(numbers));
  TransportRecord result;
  result.code = code;
  if (numbers.values.size() - 1 > MostParameters(result.Kind()))
    return refuse(win::NumberFaultText(win::NumberFault::kExtraFields));
  for (std::size_t i = 1; i < numbers.values.size(); ++i) result.p[i - 1] = numbers.values[i];
  result.label = CopyQuotedLabel(record);
  return result;
}

std::optional<int> TransportConstraintCode(const TransportRecord& record) {
  const double p1 = record.P(1);
  const double p2 = record.P(2);
  const auto whole = [](double p, int lowest, int highest) {
    return p == std::trunc(p) && p >= lowest && p <= highest;
  };
  if (p1 < 0.0) {
    if (!whole(-p1, 1, 6) || !whole(p2, 1, 6)) return std::nullopt;
    return static_cast<int>(p2) - 6 * static_cast<int>(p1) - 7;
  }
  if (!whole(p1, 1, BLOCK_Fit::kLastEnvelopeCode - BLOCK_Fit::kLastFirstOrderCode)) return std::nullopt;
  return static_cast<int>(p1) + BLOCK_Fit::kLastFirstOrderCode;
}

namespace {

// A fit constraint names a quantity and one of the relations "=", ">", "<".
bool IsKnownRecord(const TransportRecord& record) {
  if (record.Kind() != kFitConstraint) return true;
  return TransportConstraintCode(record).has_value() && record.CodeDigit() <= BLOCK_Fit::kLastOperand;
}

}  // namespace

TransportReadStatus ReadTransportInput(const std::string& path, TransportInput& input) {
  // Read as files named by documents are: a pipe or a device is refused at once.
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (!text) return TransportReadStatus::kCannotOpen;
  win::FileLines lines(*text);
  std::string line;
  if (!lines.Next(line)) return TransportReadStatus::kEmpty;
  TransportInput read;
  read.title = std::string(TrimmedRecord(line).substr(0, kTitleLength));
  while (!IsDataStart(line)) {
    if (!lines.Next(line)) return TransportReadStatus::kNoData;
  }
  while (true) {
    if (!lines.Next(line)) return TransportReadStatus::kTruncated;
    const int lineNumber = lines.Number();
    if (line.find("SENT") != std::string::npos) break;
    // Every record ends with ";"; text after the last one is not a record.
    std::size_t start = 0;
    for (std::size_t end = line.find(';'); end != std::string::npos;
         start = end + 1, end = line.find(';', start)) {
      const std::string_view text = std::string_view(line).substr(start, end - start);
      std::string fault;
      auto record = ParseTransportRecord(text, &fault);
      if (record && IsKnownRecord(*record)) {
        read.records.push_back(*record);
        continue;
      }
      if (record)
        read.refused.Add(lineNumber, "fit constraint (type 10)", TrimmedRecord(text),
                         "-i j with i and j from 1 to 6, or a beam size 1 to 7, and a relation digit 0 to 2");
      else if (!fault.empty())
        read.refused.Add(lineNumber, "record", TrimmedRecord(text),
                         "a type code and the parameters of its element, each a number", fault);
      else
        continue;
      read.records.push_back(RefusedRecordPlace(text));
    }
  }
  input = std::move(read);
  return TransportReadStatus::kRead;
}

namespace {

// The line behind the stripper made again from the records. It is not whole until the last
// record has been taken: no window takes or paints a block meanwhile.
void ReplaceLineFromRecords(const TransportInput& input) {
  const LineChange change;
  DeleteBlocksAfterStripper();

  ImportState state;
  state.special[3] = 1.0;
  state.brho = ProjectileBrho();  // until a beam record sets it
  int counter = kFirstElementCounter;
  for (const TransportRecord& r : input.records) {
    const int recordCounter = counter;
    const std::string label = r.label.empty() ? NumberedLabel(counter) : r.label;
    if (r.code >= 0.0) ++counter;
    if (r.code < 0.0 && r.Kind() != kInactiveKind) continue;
    switch (r.Kind()) {
      case kBeamRecord: ApplyBeam(r, state); break;
      case kPoleFace: ApplyPoleFace(r, recordCounter, state); break;
      case kDriftRecord: {
        BLOCK* drift = CreateBlock(kBlockDrift, label.c_str(), nullptr);
        if (r.P(1) > 0.0) drift->SetLength(r.P(1), false);
        break;
      }
      case kBend: ApplyBend(r, label, recordCounter, state); break;
      case kQuadrupole: ApplyMultipole(r, label, false, state); break;
      case kSextupole: ApplyMultipole(r, label, true, state); break;
      case kFitConstraint: ApplyFitConstraint(r, label); break;
      case kSpecialParameter:
        if (r.P(1) > 0.0 && r.P(1) < kSpecialParameters + 1 && r.Given(2)) {
          state.special[static_cast<int>(r.P(1))] = r.P(2);
        }
        break;
      case kBeamRotation: ApplyRotation(r, label); break;
      default: break;  // elements without a block of their own
    }
  }
}

}  // namespace

void BuildLineFromTransport(DocumentCommandHost& host, const TransportInput& input) {
  MechanismOptions.chargeStateOption = 0;
  ClearAllCalculations();
  ResetLineInitialBeam();
  ReplaceLineFromRecords(input);
  // The matrices stay as the import computed them.
  LineOpticsModified = false;
  host.SendCommand(kCmRefreshAll);
  SetupDocument.title = input.title;  // the comment holds the whole title line
}

bool ImportTransportFromPath(DocumentCommandHost& host, const std::string& path) {
  TransportInput input;
  const char* problem = nullptr;
  switch (ReadTransportInput(path, input)) {
    case TransportReadStatus::kRead: break;
    case TransportReadStatus::kCannotOpen: problem = kCannotOpen; break;
    case TransportReadStatus::kEmpty: problem = kEmptyFile; break;
    case TransportReadStatus::kNoData: problem = kNotTransportFile; break;
    case TransportReadStatus::kTruncated: problem = kTruncatedFile; break;
  }
  if (problem) {
    ShowError(host, problem, FileNameOf(path));
    return false;
  }
  // A file of none but refused records (a file of decimal commas) leaves the line as it was.
  const std::size_t used = input.records.size() - input.refused.Count();
  if (used == 0 && !input.refused.Empty()) {
    input.refused.Show(FileNameOf(path), "Every record of the file was refused; nothing was imported:");
    return false;
  }
  BuildLineFromTransport(host, input);
  input.refused.Show(FileNameOf(path), "These records of the file were refused and give no block; " +
                                           std::to_string(used) + (used == 1 ? " record was" : " records were") +
                                           " used:");
  CmFileSaveAs(host);
  return true;
}

void ImportTransportFile(DocumentCommandHost& host) {
  win::FileDialogData& data = DocumentState.transportDialog;
  data.filter = kTransportFilter;
  if (data.initialFolder.empty()) data.initialFolder = FileNameText(kSlotDocumentsFolder);
  if (data.fileName.empty()) data.fileName = FileNameText(kSlotTransportInputFile);
  if (!win::ChooseFileToOpen(host.Owner(), data)) return;
  SetFileNameText(kSlotTransportInputFile, data.fileName);
  ImportTransportFromPath(host, data.fileName);
}
