// One cell of the chart of nuclides: decay-class colours, the label band of the projectile,
// the setting fragment and the compound nucleus, the marker squares and the two result values.
// Every record of a cell is found through the result list's index by nuclide.

#include <cstdio>

#include "app/IsoTable.h"
#include "app/ProgramFonts.h"
#include "app/ShowCalc.h"
#include "models/CSfile.h"
#include "models/NuclideCodeTables.h"
#include "models/ProductionTarget.h"
#include "physics/Globals.h"
#include "physics/NumberText.h"
#include "plot/FilledShapes.h"
#include "plot/NuclideLabel.h"
#include "separator/BlockLine.h"
#include "separator/CalcBlock.h"
#include "settings/DecayColourTables.h"
#include "settings/MechanismOptions.h"
#include "transport/IsomerList.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kFusionResidueMechanism = 1;

// Colours of the label band by highlight kind: none, projectile, setting fragment, compound.
constexpr TColor kMarkerColours[] = {TColor(0, 0, 0), TColor(255, 255, 0), TColor(255, 255, 255),
                                     TColor(32, 184, 32)};
// One per bit of an isomer-list entry's second value.
constexpr TColor kIsomerBitColours[] = {TColor(251, 214, 149), TColor(160, 200, 254), TColor(23, 107, 23)};
constexpr TColor kGridColour(1, 200, 1);
constexpr TColor kIsomerDatabaseColour(0, 255, 0);
constexpr TColor kDiscoveryColour(255, 0, 255);
constexpr TColor kOwnTagCrossSection(187, 129, 87);
constexpr TColor kOtherTagCrossSection(20, 109, 200);
constexpr TColor kRecordCountColour(137, 31, 3);
constexpr TColor kSubstituteValueColour(128, 128, 255);
constexpr TColor kOtherStateMarker(255, 255, 0);
constexpr TColor kOtherMechanismMarker(255, 255, 255);

TColor DecayColour(const DecayColourTable& table, int code) { return TColor(table[static_cast<std::size_t>(code)]); }

bool IsShown(int code) {
  if (code < 1 || code >= kDecayClassCount) return false;
  if (code == kCodeUnbound && MechanismOptions.showUnbound == 0) return false;
  if (code == kCodeUnknown && MechanismOptions.showUnknown == 0) return false;
  return true;
}

int HighlightOf(const Celement& nuclide) {
  int kind = 0;
  if (nuclide.IsSameNuclide(SettingFragment)) kind = 2;
  if (nuclide.IsBeam()) kind = 1;
  if (MechanismOptions.reaction == kFusionResidueMechanism && nuclide.IsSameNuclide(FusionCompoundNucleus()))
    kind = 3;
  return kind;
}

int ResultColumnCount() { return BlockLine.columnMap ? BlockLine.columnMap->GetCount() : 0; }

}  // namespace

std::string ChartCellValueText(double value, const ColumnRecord& column) {
  const char* format = column.format;
  if (column.percent) {
    value *= 100;
    if (value > 100) format = "%.2e";
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  std::string text = buffer;
  TrimNumberText(text);
  if (column.percent) text += "%";
  return text;
}

void TIsoTable::DrawCell(TDC& dc, int x, int y, int Z, int N) const {
  const int code = GetIsoTableCodeZN(Z, N);
  if (!IsShown(code)) return;
  const TColor savedBackground = dc.SetBkColor(DecayColour(DecayColourTables.background, code));
  const TColor savedText = dc.SetTextColor(DecayColour(DecayColourTables.font, code));
  const TRect cell(x, y, x + cellWidth_ + 1, y + cellHeight_ + 1);
  DrawFilledRect(dc, cell, DecayColour(DecayColourTables.background, code), kGridColour);

  Creglage probe(Z, N);
  const int highlight = HighlightOf(probe);
  if (highlight > 0) {
    DrawFilledRect(dc, TRect(x + 1, y + 1, x + cellWidth_, y + labelHeight_ + 3), kMarkerColours[highlight],
                   kMarkerColours[highlight]);
    dc.SetTextColor(TColor::Black);
  }
  const int savedMode = dc.SetBkMode(TRANSPARENT);
  const unsigned savedAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
  const NuclideLabelFontsRecord savedFonts = NuclideLabelFonts;
  NuclideLabelFonts.normal = ProgramFont(1);
  NuclideLabelFonts.small = ProgramFont(2);
  DrawNuclideLabel(dc, x + cellWidth_ / 2 - 2 * labelCharWidth_, y + 3, probe.GetName(0));
  NuclideLabelFonts = savedFonts;

  DrawMarkers(dc, x, y, probe, highlight);
  DrawResults(dc, x, y, code, probe);
  dc.SetTextAlign(savedAlign);
  dc.SetBkMode(savedMode);
  dc.SetBkColor(savedBackground);
  dc.SetTextColor(savedText);
}

void TIsoTable::DrawMarkers(TDC& dc, int x, int y, const Creglage& probe, int highlight) const {
  const TColor outline = kMarkerColours[highlight];
  const int right = x + cellWidth_;
  const int bottom = y + cellHeight_;
  if (CountIsomerStatesInDatabase(probe) > 0)
    DrawFilledRect(dc, TRect(right - 6, bottom - 6, right, bottom), kIsomerDatabaseColour, outline);
  if (const int entry = FindIsomerTableEntry(probe); entry >= 0) {
    const int bits = StartupIsomerTable[static_cast<std::size_t>(entry)][2];
    int top = bottom - 11;
    for (int bit = 0; bit < 3; ++bit) {
      if (!(bits & (1 << bit))) continue;
      DrawFilledRect(dc, TRect(right - 5, top, right, top + 5), kIsomerBitColours[bit], outline);
      top -= 5;
    }
  }
  if (MechanismOptions.discoveryHistory != 0 && GetIsoTableCode2(probe) != 0)
    DrawFilledRect(dc, TRect(x + 3, y + 3, x + 8, y + 8), kDiscoveryColour, TColor::White);
  if (MechanismOptions.crossSectionFromFile != 0) {
    const int tag = MechanismOptions.reaction;
    if (UserCrossSectionList.IndexOf(probe, tag) >= 0)
      DrawFilledRect(dc, TRect(right - 12, bottom - 6, right - 6, bottom), kOwnTagCrossSection, outline);
    if (UserCrossSectionList.IndexOfOtherTag(probe, tag) >= 0)
      DrawFilledRect(dc, TRect(right - 18, bottom - 6, right - 12, bottom), kOtherTagCrossSection, outline);
  }
}

void TIsoTable::DrawResults(TDC& dc, int x, int y, int code, const Creglage& probeNuclide) const {
  if (CalcList.IndicesOfNuclide(probeNuclide).empty()) return;
  Creglage probe(probeNuclide);
  probe.SetChargesFromStrippers();
  const int mechanism = MechanismOptions.reaction;
  const int bottom = y + cellHeight_;
  const int count = CountCalcRecords(probe, kSameNuclide, mechanism);
  int substitute = 0;
  if (MechanismOptions.chargeStateOption != 0 && FindCalcRecordDiffering(probe, kSameState, mechanism) >= 0) {
    DrawFilledRect(dc, TRect(x + 1, bottom - 6, x + 7, bottom), kOtherStateMarker, TColor::Black);
    substitute = 1;
  }
  if (FindCalcRecordDiffering(probe, kSameNuclideAndMechanism, mechanism) >= 0) {
    DrawFilledRect(dc, TRect(x + 7, bottom - 6, x + 13, bottom), kOtherMechanismMarker, TColor::Black);
    ++substitute;
  }
  int index = FindCalcRecord(probe, kSameStateAndMechanism, mechanism);
  if (index < 0 && substitute > 0) {
    index = FindCalcRecord(probe, kLargestRateOfNuclide, mechanism);
    substitute = 3;
  }
  const Ccalc* record = CalcList.At(index);
  if (!record) return;

  const TFont savedFont = dc.SelectObject(ProgramFont(4));
  const int lineHeight = dc.GetTextExtent("0").cy;
  const int firstLine = y + cellHeight_ - 6 - 2 * lineHeight;
  if (count > 1) {
    const std::string text = std::to_string(count);
    dc.SetTextColor(kRecordCountColour);
    dc.TextOut(x + cellWidth_ - dc.GetTextExtent(text).cx - 2, firstLine - lineHeight + 4, text);
  }
  dc.SetTextColor(substitute == 3 ? kSubstituteValueColour : DecayColour(DecayColourTables.label, code));
  const int columns[] = {MechanismOptions.chartDisplay1, MechanismOptions.chartDisplay2};
  const std::span<const double> row = record->Row();
  for (int line = 0; line < 2; ++line) {
    const int column = columns[line];
    if (column < 0 || column >= ResultColumnCount() || column >= static_cast<int>(row.size())) continue;
    std::string text = ResultColumnWord(*record, column);
    if (text.empty())
      text = ChartCellValueText(row[static_cast<std::size_t>(column)], BlockLine.columnMap->GetColumn(column));
    dc.TextOut(x + (cellWidth_ - dc.GetTextExtent(text).cx) / 2, firstLine + line * (lineHeight + 1), text);
  }
  dc.SelectObject(savedFont);
}
