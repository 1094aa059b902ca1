#include "dialogs/blocks/optical/DelayDlg.h"

#include <algorithm>
#include <string>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/optical/BlockOptionDlg.h"
#include "dialogs/blocks/optical/DelayFileDlg.h"
#include "dialogs/blocks/optical/OpticalBlockDlg.h"
#include "distributions/distribution2.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/Paths.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockDelay.h"

namespace {

using K = TControlKind;
constexpr int kCellCharacters = 20;
constexpr const char* kHelpPage = "8_3/DelayBlock_v8_3_147.pdf";
constexpr const char* kValueFilter = "0-9.+eE -";
constexpr int kLegendBox = 1, kSmoothLine = 3;

const char* const kGroupCaptions[kDelaySetCount] = {"Time (drift,extraction or breeding)", "Efficiency",
                                                    "Efficiency as function of RATE"};
const char* const kValueUnits[2] = {"s", "%"};

// The rows of one set: "Use", the ladder of the two limits, the class values (time and
// efficiency cells, or the rate files' "File" and "Plot" buttons).
std::vector<TControlRow> SetRows(int set) {
  const int group = IDC_DELAY_GROUP0 + set;
  std::vector<TControlRow> rows = {
      {group, K::kGroupBox, kGroupCaptions[set], {0, set, 0, 1, 2}},
      {IDC_DELAY_USE0 + set, K::kCheckBox, "Use", {group, 0, 0}},
      {-1, K::kStatic, "Light   <=", {group, 1, 0}},
      {IDC_DELAY_LIMIT0 + 2 * set, K::kEdit, "", {group, 1, 1}, "0-9", 4},
      {-1, K::kStatic, "< Medium <", {group, 1, 2}},
      {IDC_DELAY_LIMIT0 + 2 * set + 1, K::kEdit, "", {group, 1, 3}, "0-9", 4},
      {-1, K::kStatic, "<= Heavy", {group, 1, 4}},
      {IDC_DELAY_LIMIT_COPY0 + 2 * set, K::kStatic, "", {group, 2, 1}},
      {IDC_DELAY_LIMIT_COPY0 + 2 * set + 1, K::kStatic, "", {group, 2, 3}},
  };
  for (int c = 0; c < EfficiensyStruct::kRegions; ++c) {
    if (set == kDelayRateSet) {
      rows.push_back({IDC_DELAY_FILE0 + c, K::kButton, "---", {group, 2, 2 * c}});
      rows.push_back({IDC_DELAY_PLOT0 + c, K::kButton, "Plot", {group, 3, 2 * c}});
    } else {
      const int first = set == kDelayTimeSet ? IDC_DELAY_TIME0 : IDC_DELAY_EFFICIENCY0;
      rows.push_back({first + c, K::kEdit, "", {group, 2, 2 * c}, kValueFilter, kCellCharacters});
    }
  }
  if (set != kDelayRateSet) rows.push_back({-1, K::kStatic, kValueUnits[set], {group, 2, 5}});
  return rows;
}

const TControlRow kButtons[] = {
    {IDC_DELAY_GENERAL, K::kGlyphButton, "&General setting of block", {0, 3, 0}, nullptr, 0, kPictureBlockSettings},
    {IDC_DELAY_ACCEPTANCES, K::kGlyphButton, "&Cut(Slits) && Acceptances", {0, 3, 1}, nullptr, 0, kPictureSlits,
     kPictureSlitsDisabled},
    {IDC_DELAY_OPTICAL_MATRIX, K::kGlyphButton, "&Optical matrix", {0, 3, 1}, nullptr, 0, kPictureOpticalMatrix,
     kPictureOpticalMatrixDisabled},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
    {IDC_DELAY_HELP, K::kButton, "Help", {}},
};

}  // namespace

TDelayDlg::TDelayDlg(TWindow* parent, BLOCK_Delay& block, int /*resourceId*/)
    : TDialog(parent, block.GetName()), block_(block) {
  for (int set = 0; set < kDelaySetCount; ++set) {
    CreateControls(this, SetRows(set));
    SetCommandHandler(IDC_DELAY_USE0 + set, [this, set] { UseChanged(set); });
    for (int limit = 0; limit < 2; ++limit)
      SetChangeHandler(IDC_DELAY_LIMIT0 + 2 * set + limit, [this, set] { LimitsChanged(set); });
  }
  CreateControls(this, kButtons);
  SetCommandRangeHandler(IDC_DELAY_FILE0, IDC_DELAY_FILE0 + 2, [this](int id) { CmFile(id - IDC_DELAY_FILE0); });
  SetCommandRangeHandler(IDC_DELAY_PLOT0, IDC_DELAY_PLOT0 + 2, [this](int id) { CmPlot(id - IDC_DELAY_PLOT0); });
  SetCommandHandler(IDC_DELAY_GENERAL, [this] { CmGeneralSettings(); });
  SetCommandHandler(IDC_DELAY_HELP, [this] { CmHelp(); });
}

EfficiensyStruct& TDelayDlg::Set(int set) {
  switch (set) {
    case kDelayTimeSet: return block_.TimeSet();
    case kDelayEfficiencySet: return block_.EfficiencySet();
    default: return block_.RateSet();
  }
}

void TDelayDlg::SetupWindow() {
  TDialog::SetupWindow();
  for (int set = 0; set < kDelaySetCount; ++set) {
    const EfficiensyStruct& s = Set(set);
    ControlById<TCheckBox>(IDC_DELAY_USE0 + set)->SetChecked(s.Available != 0);
    for (int limit = 0; limit < 2; ++limit)
      ControlById<TEdit>(IDC_DELAY_LIMIT0 + 2 * set + limit)->SetText(std::to_string(s.Region(limit).A));
  }
  for (int c = 0; c < EfficiensyStruct::kRegions; ++c) {
    ControlById<TEdit>(IDC_DELAY_TIME0 + c)->SetText(CellNumber("%.3g", block_.TimeSet().Region(c).v));
    ControlById<TEdit>(IDC_DELAY_EFFICIENCY0 + c)->SetText(CellNumber("%.3g", block_.EfficiencySet().Region(c).v));
  }
  ControlById<TControl>(IDC_DELAY_ACCEPTANCES)->Show(false);
  ControlById<TControl>(IDC_DELAY_OPTICAL_MATRIX)->Show(false);
  ready_ = true;
  for (int set = 0; set < kDelaySetCount; ++set) UseChanged(set);
  for (int set = 0; set < kDelaySetCount; ++set) LimitsChanged(set);
}

void TDelayDlg::UseChanged(int set) {
  if (!ready_) return;
  const bool use = ControlById<TCheckBox>(IDC_DELAY_USE0 + set)->IsChecked();
  Set(set).Available = use ? 1 : 0;
  for (int limit = 0; limit < 2; ++limit) {
    ControlById<TControl>(IDC_DELAY_LIMIT0 + 2 * set + limit)->EnableWindow(use);
    ControlById<TControl>(IDC_DELAY_LIMIT_COPY0 + 2 * set + limit)->EnableWindow(use);
  }
  if (set == kDelayRateSet) {
    ShowRateFiles();
    return;
  }
  const int first = set == kDelayTimeSet ? IDC_DELAY_TIME0 : IDC_DELAY_EFFICIENCY0;
  for (int c = 0; c < EfficiensyStruct::kRegions; ++c) ControlById<TControl>(first + c)->Show(use);
}

void TDelayDlg::ShowRateFiles() {
  const EfficiensyStruct& rate = block_.RateSet();
  const bool use = rate.Available != 0;
  for (int c = 0; c < EfficiensyStruct::kRegions; ++c) {
    const auto& name = rate.Region(c).file.GetFileName();
    auto* file = ControlById<TButton>(IDC_DELAY_FILE0 + c);
    auto* plot = ControlById<TButton>(IDC_DELAY_PLOT0 + c);
    file->SetText(name ? FileTitle(*name, true) : "---");
    file->Show(use);
    plot->Show(use);
    plot->EnableWindow(name.has_value());
  }
}

void TDelayDlg::LimitsChanged(int set) {
  if (!ready_) return;
  for (int limit = 0; limit < 2; ++limit) {
    const std::string text = ControlById<TEdit>(IDC_DELAY_LIMIT0 + 2 * set + limit)->GetText();
    Set(set).Region(limit).A = static_cast<int>(CellLong(text));
    ControlById<TStatic>(IDC_DELAY_LIMIT_COPY0 + 2 * set + limit)->SetText(text);
  }
}

void TDelayDlg::CmFile(int region) {
  if (TDelayFileDlg(this, block_.RateSet().Region(region)).Execute() == win::IDOK) ShowRateFiles();
}

void TDelayDlg::CmPlot(int region) {
  const EfficiensyRegionFile& file = block_.RateSet().Region(region).file;
  const distribution2* curve = file.GetCurve();
  if (curve == nullptr) {
    const int result = const_cast<EfficiensyRegionFile&>(file).Read();
    if (result != kEfficiencyFileRead) {
      MessageBox(EfficiencyFileMessage(result), file.GetFileName().value_or(""), win::MB_ICONSTOP);
      return;
    }
    curve = file.GetCurve();
  }
  double xLow = curve->GetX(0), xHigh = curve->GetX(curve->GetLastIndex());
  double yLow = curve->GetMinValue(), yHigh = curve->GetMaxValue();
  const double dx = 0.05 * (xHigh - xLow), dy = 0.05 * (yHigh - yLow);
  auto graph = std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false);
  graph->SetTitle("Efficiency from rate");
  graph->SetHeaderText(file.GetFileName().value_or(""), 1);
  graph->CreatePanes(1, false);
  TMyPlot& pane = *graph->panes[0];
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 0, xLow - dx, xHigh + dx, yLow - dy, yHigh + dy, false, false, false);
  pane.SetSingleCurve(*curve, "Efficiency from rate", kLegendBox, true, kSmoothLine, true);
  pane.SetAxisTitles(file.IsLogX() ? "log10(Yield)" : "Yield(pps)", file.IsLogY() ? "log10(Efficiency)" : "Efficiency");
  KeepPlotWindow(std::move(graph));
}

void TDelayDlg::CmGeneralSettings() {
  if (TBlockOptionDlg(this, block_).Execute() == win::IDOK) SetCaption(block_.GetName());
}

void TDelayDlg::CmOk() {
  for (int c = 0; c < EfficiensyStruct::kRegions; ++c) {
    block_.TimeSet().Region(c).v = ReadLeadingNumber(ControlById<TEdit>(IDC_DELAY_TIME0 + c)->GetText());
    block_.EfficiencySet().Region(c).v = ReadLeadingNumber(ControlById<TEdit>(IDC_DELAY_EFFICIENCY0 + c)->GetText());
  }
  TDialog::CmOk();
  if (!lineAtOpening_.Changed()) return;
  SendMainWindowCommand(kCmSetupViewChanged);
  PostMainWindowCommand(kCmSetupChanged);
}

void TDelayDlg::CmCancel() {
  lineAtOpening_.PutBack();
  TDialog::CmCancel();
}

void TDelayDlg::CmHelp() { OpenHelpPage(kHelpPage); }
