#include "tools/utilities/secondarystats/SecTarStatDlg.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "dialogs/nuclides/CNSDlg.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/TextFileWindows.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/ProductionTargets.h"
#include "settings/MechanismOptions.h"
#include "tools/utilities/secondarystats/SecondaryTargetTables.h"
#include "transport/TransportSettings.h"

namespace {

using K = TControlKind;
constexpr int kPartial = IDC_STS_PARTIAL_GROUP;
constexpr const char* kBreak = "break!";
const TRect kTableFrame(80, 80, 980, 480);  // where a written table is shown (screen pixels)

const TControlRow kRows[] = {
    {-1, K::kStatic, "Secondary target", {0, 0, 0}},
    {IDC_STS_TARGETS, K::kComboBox, "", {0, 0, 1, 1, 2}},
    {-1, K::kStatic, "Number of parents", {0, 1, 0}},
    {IDC_STS_PARENTS, K::kStatic, "", {0, 1, 1}},
    {-1, K::kStatic, "Number of daughters", {0, 2, 0}},
    {IDC_STS_DAUGHTERS, K::kStatic, "", {0, 2, 1}},
    {-1, K::kStatic, "Number of links", {0, 3, 0}},
    {IDC_STS_LINKS, K::kStatic, "", {0, 3, 1}},
    {-1, K::kStatic, "Total intensity of parent nuclei before the secondary target", {0, 4, 0}},
    {IDC_STS_PARENT_RATE, K::kStatic, "", {0, 4, 1}},
    {-1, K::kStatic, "pps", {0, 4, 2}},
    {-1, K::kStatic, "Total intensity of parent nuclei (with links) before the ST ", {0, 5, 0}},
    {IDC_STS_LINKED_PARENT_RATE, K::kStatic, "", {0, 5, 1}},
    {-1, K::kStatic, "pps", {0, 5, 2}},
    {-1, K::kStatic, "Total intensity of daughter nuclei after the secondary target", {0, 6, 0}},
    {IDC_STS_DAUGHTER_RATE, K::kStatic, "", {0, 6, 1}},
    {-1, K::kStatic, "pps", {0, 6, 2}},
    {kPartial, K::kGroupBox, "Partial analysis", {0, 7, 0, 1, 3}},
    {IDC_STS_PARENT_MODE, K::kRadioButton, "Parent (outcoming)", {kPartial, 0, 0}},
    {IDC_STS_DAUGHTER_MODE, K::kRadioButton, "Daughter (incoming)", {kPartial, 1, 0}},
    {IDC_STS_CHOOSE, K::kButton, "Choose fragment", {kPartial, 0, 1}},
    {IDC_STS_FRAGMENT, K::kStatic, "", {kPartial, 0, 2}},
    {IDC_STS_PARTIAL_LABEL, K::kStatic, "Number of daughters:", {kPartial, 1, 1}},
    {IDC_STS_PARTIAL, K::kStatic, "", {kPartial, 1, 2}},
    {IDC_STS_SHOW_LINKS, K::kButton, "Show links", {kPartial, 2, 1}},
    {IDC_STS_MATRIX, K::kButton, "E&&X matrix", {kPartial, 2, 2}},
    {IDC_STS_ALL_LINKS, K::kButton, "Generate the all-link table"},
    {win::IDOK, K::kButton, "Quit"},
};

template <class Value>
std::string Printed(const char* format, Value value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

template <class Value>
std::string ValueOrBreak(const std::optional<Value>& value, const char* format) {
  return value ? Printed(format, *value) : kBreak;
}

}  // namespace

TSecTarStatDlg::TSecTarStatDlg(TWindow* parent, int)
    : TDialog(parent, "Statistics of Fragment Production in Material (Wedge)"), fragment_(SettingFragment) {
  CreateControls(this, kRows);
  SetChangeHandler(IDC_STS_TARGETS, [this] {
    target_ = std::clamp(ControlById<TComboBox>(IDC_STS_TARGETS)->GetSelIndex(), 0, kSecondaryTargetCount - 1);
    RunStatistics();
  });
  SetCommandRangeHandler(IDC_STS_PARENT_MODE, IDC_STS_DAUGHTER_MODE, [this](int) {
    mode_ = ControlById<TRadioButton>(IDC_STS_PARENT_MODE)->GetCheck() == BF_CHECKED ? 0 : 1;
    RefreshPartialAnalysis();
  });
  SetCommandHandler(IDC_STS_CHOOSE, [this] { ChooseFragment(); });
  SetCommandHandler(IDC_STS_SHOW_LINKS, [this] { WriteLinkTable(); });
  SetCommandHandler(IDC_STS_ALL_LINKS, [this] { WriteAllLinksTable(); });
}

void TSecTarStatDlg::SetupWindow() {
  TDialog::SetupWindow();
  auto* targets = ControlById<TComboBox>(IDC_STS_TARGETS);
  int k = 0;
  for (BLOCK* b = LineStripper() ? NextActiveBlock(LineStripper()) : nullptr; b && !IsBehindFaradayCup(b);
       b = NextActiveBlock(b))
    if (IsProductionTargetBlock(b)) targets->AddString("#" + std::to_string(++k) + ": " + b->GetName());
  target_ = 0;
  targets->SetSelIndex(0);
  targets->EnableWindow(targets->GetCount() > 1);
  ControlById<TRadioButton>(IDC_STS_PARENT_MODE)->SetCheck(mode_ == 0 ? BF_CHECKED : BF_UNCHECKED);
  ControlById<TRadioButton>(IDC_STS_DAUGHTER_MODE)->SetCheck(mode_ == 1 ? BF_CHECKED : BF_UNCHECKED);
  // The energy-position matrix plot is not offered yet.
  GetControl(IDC_STS_MATRIX)->EnableWindow(false);
  ready_ = true;
  RunStatistics();
}

void TSecTarStatDlg::Show(int id, const std::string& text) { ControlById<TStatic>(id)->SetText(text); }

void TSecTarStatDlg::RunStatistics() {
  if (!ready_) return;
  const SecondaryTargetStatistics s = CountSecondaryTargetStatistics(target_, [] { return CheckEscapeKey(); });
  Show(IDC_STS_PARENTS, ValueOrBreak(s.parents, "%d"));
  GetControl(IDC_STS_ALL_LINKS)->EnableWindow(s.parents.value_or(0) > 0);
  Show(IDC_STS_PARENT_RATE, ValueOrBreak(s.parentRate, "%.2e"));
  Show(IDC_STS_LINKED_PARENT_RATE, ValueOrBreak(s.linkedParentRate, "%.2e"));
  Show(IDC_STS_DAUGHTERS, ValueOrBreak(s.daughters, "%d"));
  Show(IDC_STS_DAUGHTER_RATE, ValueOrBreak(s.daughterRate, "%.2e"));
  Show(IDC_STS_LINKS, ValueOrBreak(s.links, "%d"));
  linkCount_ = s.links.value_or(0);
  if (s.links) RefreshPartialAnalysis();
}

void TSecTarStatDlg::RefreshPartialAnalysis() {
  if (!ready_) return;
  Show(IDC_STS_FRAGMENT, fragment_.GetName(0));
  Show(IDC_STS_PARTIAL_LABEL, mode_ == 0 ? "Number of daughters:" : "Number of parents:");
  D2calcArray& daughters = SecondaryProducts[static_cast<std::size_t>(target_)];
  if (mode_ == 0) {
    partialCount_ = CountD2calcMatches(daughters, fragment_, false);
  } else {
    const D2calc* daughter = FindD2calc(daughters, fragment_);
    partialCount_ = daughter ? daughter->GetParentCount() : 0;
  }
  Show(IDC_STS_PARTIAL, Printed("%d", partialCount_));
  GetControl(IDC_STS_SHOW_LINKS)->EnableWindow(partialCount_ > 0);
}

void TSecTarStatDlg::ChooseFragment() {
  TCNSDlg dialog(this, &fragment_, "Choose nucleus", 10, nullptr, false, 1020);
  if (dialog.Execute() == win::IDOK) RefreshPartialAnalysis();
}

bool TSecTarStatDlg::WriteLinkTable() {
  D2calcArray& daughters = SecondaryProducts[static_cast<std::size_t>(target_)];
  const std::string text =
      mode_ == 0 ? ParentLinkTableText(daughters, fragment_, MechanismOptions.reaction)
                 : DaughterLinkTableText(daughters, fragment_, MechanismOptions.chargeStateOption != 0,
                                         fragment_.GetChargeStateCount());
  const std::string path = LinkTablePath(target_, mode_ == 1, fragment_.GetName(0));
  if (!WriteLinkTableFile(path, text)) return false;
  OpenTextFileWindow(this, path, kTableFrame);
  RefreshPartialAnalysis();  // the fragment may have taken the parent's state
  return true;
}

bool TSecTarStatDlg::WriteAllLinksTable() {
  const std::string text = AllLinksTableText(SecondaryProducts[static_cast<std::size_t>(target_)],
                                             MechanismOptions.chargeStateOption != 0, fragment_.GetChargeStateCount());
  const std::string path = AllLinksTablePath(target_);
  if (!WriteLinkTableFile(path, text)) return false;
  OpenTextFileWindow(this, path, kTableFrame);
  return true;
}
