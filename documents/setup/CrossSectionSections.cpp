#include "documents/setup/CrossSectionSections.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>

#include "documents/setup/BlockValueTypes.h"
#include "documents/setup/SectionWalk.h"
#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupLine.h"
#include "documents/setup/SetupValues.h"
#include "models/CSfile.h"
#include "models/DifCcross.h"
#include "physics/Celement.h"
#include "platform/win/FileLines.h"
#include "settings/MechanismOptions.h"

namespace {

// The angular range of a differential cross section [degrees].
constexpr double kLowestAngle = 0.0;
constexpr double kHighestAngle = 180.0;
// The file name written for a list without one.
constexpr const char* kNoFileName = "NULL";
// The sections are named "DiffCS0000" to "DiffCS9999".
constexpr int kMostUserDifferentialSections = 10000;

// The leading number of a line; 0 when the line does not begin with digits.
long LeadingCount(const std::string& line) {
  if (line.empty() || !std::isdigit(static_cast<unsigned char>(line.front()))) return 0;
  return std::strtol(line.c_str(), nullptr, 10);
}


// The next line that holds more than blanks: an editor leaves empty lines, which hold no key and
// no point of a record. False at the end of the file.
bool ReadFilledLine(SetupFileReader& in, std::string& line) {
  while (in.ReadLine(line))
    if (!win::IsBlankLine(line)) return true;
  return false;
}

// The text after the first "=" of the next filled line; empty optional when the file ends or the
// line has no "=".
std::optional<std::string> NextValueText(SetupFileReader& in) {
  std::string line;
  if (!ReadFilledLine(in, line)) return std::nullopt;
  const std::size_t equal = line.find('=');
  if (equal == std::string::npos) return std::nullopt;
  return line.substr(equal + 1);
}

// A text without its surrounding blanks.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One "[DiffCS%04d]" section after its header; the record and its row when complete.
bool ReadDifferentialRecord(SetupFileReader& in, const CSfile& list, DifCcross& record, int& row) {
  const auto index = NextValueText(in);
  if (!index) return false;
  SetupIo.lineNumber = in.LineNumber();
  const std::optional<double> rowRead = SetupIntegerOf("CorrelatedTo", index->c_str(), "a row of the list");
  if (!rowRead || *rowRead < 0 || *rowRead >= list.GetRowCount()) return false;
  row = static_cast<int>(*rowRead);

  const auto fileName = NextValueText(in);
  if (!fileName) return false;
  if (const std::string name = TextOfValue(Trimmed(*fileName)); !name.empty()) record.SetFileName(name);
  const auto comment = NextValueText(in);
  if (!comment) return false;
  if (const std::string text = TextOfValue(Trimmed(*comment)); !text.empty()) record.SetComment(text);

  const auto energies = NextValueText(in);
  if (!energies) return false;
  SetupIo.lineNumber = in.LineNumber();
  const auto ex = SetupItemsOf("Ex12", energies->c_str(), "rr", 2, "two energies [MeV]");
  if (!ex) return false;
  record.Ex1 = (*ex)[0];
  record.Ex2 = (*ex)[1];

  const auto pointCount = NextValueText(in);
  if (!pointCount) return false;
  // Each point is a line of its own: a count beyond the lines left cannot be right.
  const long linesLeft = static_cast<long>(in.LineCount()) - in.LineNumber();
  const std::string expected = "a count from 2 to the " + std::to_string(linesLeft) + " lines that follow";
  SetupIo.lineNumber = in.LineNumber();
  const std::optional<double> count = SetupIntegerOf("NofPoints", pointCount->c_str(), expected);
  if (!count) return false;
  if (*count <= 1 || *count > static_cast<double>(linesLeft)) {
    RefuseSetupValue("NofPoints", Trimmed(*pointCount), expected);
    return false;
  }
  const long n = static_cast<long>(*count);
  // Grid points that receive no valid pair keep their grid angle and the value 0.
  distribution2 table(kLowestAngle, kHighestAngle, static_cast<int>(n - 1));
  for (int i = 0; i < n; ++i) {
    std::string line;
    if (!ReadFilledLine(in, line)) return false;
    SetupIo.lineNumber = in.LineNumber();
    // A point that is not two numbers is refused and told; its grid point keeps 0.
    const auto point = SetupItemsOf("point", line.c_str(), "rr", 2, "an angle [degrees] and a value");
    if (!point) continue;
    const auto [angle, value] = std::array{(*point)[0], (*point)[1]};
    if (angle >= kLowestAngle && angle <= kHighestAngle && value >= 0.0) table.SetPoint(i, angle, value);
  }
  table.UpdateRangeFromX();
  record.SetOmegaDistribution(table);
  return true;
}

}  // namespace

SetupSection CrossSectionFileSection() {
  CSfile& list = UserCrossSectionList;
  SetupBlockValue diffCount{[] {
                              return std::optional<SetupValueText>{
                                  std::to_string(CountUserDifferentialRows(UserCrossSectionList))};
                            },
                            [](const char* value, int) {
                              const std::string expected =
                                  PrintfText("a count from 0 to %d", kMostUserDifferentialSections);
                              const std::optional<double> count = SetupIntegerOf("UserDiffCS", value, expected);
                              if (!count) return;
                              if (*count >= 0 && *count <= kMostUserDifferentialSections)
                                SetupIo.userDifferentialCount = static_cast<int>(*count);
                              else
                                RefuseSetupValue("UserDiffCS", value, expected);
                            }};
  SetupBlockValue fileName{[] {
                             const auto& name = UserCrossSectionList.GetFileName();
                             return std::optional<SetupValueText>{name ? WrittenText(*name) : kNoFileName};
                           },
                           [](const char* value, int) {
                             const std::string name = TextOfValue(Trimmed(value));
                             if (name.empty() || (name == kNoFileName && !IsQuotedValue(value)))
                               UserCrossSectionList.SetFileName(std::nullopt);
                             else
                               UserCrossSectionList.SetFileName(name);
                           }};
  return {"cs_file",
          kSectionDocument,
          {{"UserDiffCS", kSetupUserDifferentialCount, diffCount, "%d", "",
            "Number of User Diff CS saved in this file"},
           Switch({"AppendOverwrite", kSetupInt, &list.AppendOverwrite, "%d"}),
           Switch({"AttachedInside", kSetupInt, &list.AttachedInside, "%d"}),
           Switch({"ShowCSinPlot", kSetupInt, &list.ShowCSinPlot, "%d"}),
           Switch({"Chi2", kSetupInt, &list.Chi2, "%d"}),
           {"CSfilename", kSetupCrossSectionFile, fileName, "%s"}}};
}

SetupSection CrossSectionRowsSection() { return {kCrossSectionsSectionName, kSectionDocument, {}}; }

void WriteCrossSectionRows(SetupFileWriter& out, const CSfile& list) {
  if (!list.AttachedInside) return;
  for (int i = 0; i < list.GetRowCount(); ++i)
    out.PrintLine(PrintfText("%-5d %s  = ", i + 1, list.GetRowName(i).c_str()) +
                  ExactNumber("%g", list.GetCrossSection(i)) + " " + ExactNumber("%g", list.GetError(i)) +
                  PrintfText(" %d", list.GetTag(i)));
}

void ReadCrossSectionRows(SetupFileReader& in, CSfile& list) {
  std::string line;
  while (NextSectionLine(in, line)) {
    // The row number, then the nucleus up to "=" (in the columns written, or after an editor's tab).
    const std::size_t equal = line.find('=');
    const std::size_t nucleusStart = std::min(line.find_first_not_of("0123456789"), line.size());
    if (equal == std::string::npos || equal <= nucleusStart || LeadingCount(line) <= 0) continue;
    std::string nucleusText = line.substr(nucleusStart, equal - nucleusStart);
    Celement nucleus;
    nucleus.ParseName(nucleusText);
    // The cross section [mb], its error [mb] (0 when missing) and the mechanism tag (the current
    // mechanism when missing), each a whole field: "1,5e-3" is no pair of 1 and 5e-3.
    constexpr const char* kExpected = "a cross section and its error [mb], each 0 or more, and a mechanism tag";
    const std::string values = Trimmed(line.substr(equal + 1));
    const auto f = SetupItemsOf(Trimmed(nucleusText), values.c_str(), "rri", 1, kExpected);
    if (!f) continue;
    const double crossSection = (*f)[0];
    const double error = f->size() > 1 ? (*f)[1] : 0.0;
    const double tag = f->size() > 2 ? (*f)[2] : MechanismOptions.reaction;
    std::optional<std::string> problem = CSfile::RowProblem(nucleus.GetZ(), nucleus.GetN(), crossSection, error);
    // Only a mechanism's index: a list file written with another tag would not read it back.
    if (!problem && !(tag >= 0 && tag <= CSfile::kHighestTag))
      problem = "a mechanism index from 0 to " + std::to_string(CSfile::kHighestTag) + " as tag";
    if (problem) {
      RefuseSetupValue(Trimmed(nucleusText), values, *problem);
      continue;
    }
    list.AddRow(nucleus, crossSection, error, static_cast<int>(tag));
  }
}

int CountUserDifferentialRows(const CSfile& list) { return list.Count(-1, 2); }

void WriteUserDifferentialSections(SetupFileWriter& out, const CSfile& list) {
  if (CountUserDifferentialRows(list) <= 0) return;
  out.Print(PrintfText("\n%s%s%s\n", kBannerStart, "Useer Diff CS", kBannerEnd));
  int k = 0;
  for (int row = 0; row < list.GetRowCount(); ++row) {
    const DifCcross* record = list.GetDifCross(row);
    if (!record) continue;
    const distribution2* table = record->GetOmegaDistribution();
    const int points = table ? table->GetLastIndex() + 1 : 0;
    out.Print(PrintfText("\n[DiffCS%04d]\n", k++));
    out.Print(PrintfText("CorrelatedTo=%d\n", row));
    // A name or comment none is a blank.
    const auto text = [](const std::optional<std::string>& held) { return held ? WrittenText(*held) : " "; };
    out.Print("Filename=" + text(record->GetFileName()) + "\n");
    out.Print("Comment=" + text(record->GetComment()) + "\n");
    out.Print("Ex12 = " + ExactNumber("%.3f", record->Ex1) + " " + ExactNumber("%.3f", record->Ex2) + "\n");
    out.Print(PrintfText("NofPoints  = %d\n", points));
    for (int i = 0; i < points; ++i)
      out.Print(PrintfText("%-7s %-7s\n", ExactNumber("%g", table->GetX(i)).c_str(),
                           ExactNumber("%g", table->GetValue(i)).c_str()));
  }
}

int ReadUserDifferentialSections(SetupFileReader& in, CSfile& list, int count) {
  int attached = 0;
  for (int k = 0; k < count; ++k) {
    if (!EnterSection(in, PrintfText("DiffCS%04d", k))) continue;
    DifCcross record;
    int row = -1;
    if (!ReadDifferentialRecord(in, list, record, row)) continue;
    if (list.AttachDifCross(row, &record) == 1) ++attached;
  }
  return attached;
}
