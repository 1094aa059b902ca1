#include "dialogs/blocks/optical/D6Dlg.h"

#include <cmath>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/optical/CompensationPlotWindow.h"
#include "documents/summary/SettingsSummary.h"
#include "physics/FormatText.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "separator/BlockCompensatingDipole.h"
#include "separator/BlockWalk.h"
#include "separator/LineOptics.h"
#include "separator/Matrix.h"

namespace {

using K = TControlKind;
constexpr int kCellCharacters = 30;
constexpr int kBlockNameCharacters = 80;
constexpr double kLargestShownRadius = 10000.0;  // [m] larger is shown as "inf"
constexpr const char* kHelpPage = "3_4/orso34_CompensatingDipole.pdf";

const char* const kParameterRadios[kCompensationElementCount] = {"X / X", "X / T", "X / D", "T / D",
                                                                 "Y / Y", "Y / P", "Y / D", "P / D"};
// The unit labels stand between the two planes' columns and serve both.
const char* const kPairUnits[kCompensationPairCount] = {"mm/mrm", "mm/mrad", "mm/%", "mrad/%"};

const TControlRow kOwnRows[] = {
    {IDC_D6_PROPERTIES_GROUP, K::kGroupBox, "Compensating dipole properties", {0, 2, 1}},
    {-1, K::kStatic, "Platform\ninclination angle", {IDC_D6_PROPERTIES_GROUP, 0, 0}},
    {IDC_D6_INCLINATION, K::kEdit, "", {IDC_D6_PROPERTIES_GROUP, 0, 1}, "0-9.+ -", kCellCharacters},
    {-1, K::kStatic, "deg", {IDC_D6_PROPERTIES_GROUP, 0, 2}},
    {-1, K::kStatic, "L1  (1st half length)", {IDC_D6_PROPERTIES_GROUP, 1, 0}},
    {IDC_D6_L1, K::kEdit, "", {IDC_D6_PROPERTIES_GROUP, 1, 1}, "0-9.+ ", kCellCharacters},
    {-1, K::kStatic, "m", {IDC_D6_PROPERTIES_GROUP, 1, 2}},
    {-1, K::kStatic, "L2  (2nd half length)*", {IDC_D6_PROPERTIES_GROUP, 2, 0}},
    {IDC_D6_L2, K::kEdit, "", {IDC_D6_PROPERTIES_GROUP, 2, 1}, "0-9.+ ", kCellCharacters},
    {-1, K::kStatic, "m", {IDC_D6_PROPERTIES_GROUP, 2, 2}},
    {-1, K::kStatic, "*  L2 = Radius in the case\nof circular exit shape", {IDC_D6_PROPERTIES_GROUP, 3, 0, 1, 3}},
    {IDC_DOB_REMOTE, K::kCheckBox, "Allow remote matrices calculation", {IDC_D6_PROPERTIES_GROUP, 4, 0, 1, 3}},
    {IDC_D6_FACE_GROUP, K::kGroupBox, "Exit face shape of magnet", {0, 5, 0}},
    {IDC_D6_RECTANGULAR, K::kRadioButton, "Rectangular", {IDC_D6_FACE_GROUP, 0, 0}},
    {IDC_D6_CIRCULAR, K::kRadioButton, "Circular", {IDC_D6_FACE_GROUP, 0, 1}},
    {IDC_D6_RANGE_GROUP, K::kGroupBox, "Platform inclination range", {0, 5, 1}},
    {-1, K::kStatic, "Minimum angle", {IDC_D6_RANGE_GROUP, 0, 0}},
    {IDC_D6_MINIMUM, K::kEdit, "", {IDC_D6_RANGE_GROUP, 0, 1}, "0-9.+ -", kCellCharacters},
    {-1, K::kStatic, "deg", {IDC_D6_RANGE_GROUP, 0, 2}},
    {-1, K::kStatic, "Maximum angle", {IDC_D6_RANGE_GROUP, 1, 0}},
    {IDC_D6_MAXIMUM, K::kEdit, "", {IDC_D6_RANGE_GROUP, 1, 1}, "0-9.+ -", kCellCharacters},
    {-1, K::kStatic, "deg", {IDC_D6_RANGE_GROUP, 1, 2}},
    {IDC_D6_COMPENSATION_GROUP, K::kGroupBox, "Compensation property", {0, 6, 0, 1, 2}},
    {-1, K::kStatic, "Block to match \nglobal matrix values", {IDC_D6_COMPENSATION_GROUP, 0, 0, 1, 2}},
    {IDC_D6_MATCHING_BLOCK, K::kComboBox, "", {IDC_D6_COMPENSATION_GROUP, 0, 2, 1, 3}},
    {-1, K::kStatic, "select parameter for search abs.minimum", {IDC_D6_COMPENSATION_GROUP, 1, 0, 1, 5}},
    {IDC_D6_FIND_MINIMUM, K::kGlyphButton, "Find minimum", {IDC_D6_COMPENSATION_GROUP, 6, 0, 1, 2}, nullptr, 0,
     kPictureOpticalMatrix},
    {IDC_D6_RESULT, K::kStatic, "", {IDC_D6_COMPENSATION_GROUP, 6, 2, 1, 3}},
    {IDC_D6_REMINDER, K::kStatic, "Do not forget to recalculate the Optical matrix\n if you changed cell contents!",
     {0, 7, 0, 1, 2}},
};

}  // namespace

TD6Dlg::TD6Dlg(TWindow* parent, BLOCK_D6& block, int resourceId) : TBrhoDlg(parent, block, resourceId), d6_(block) {
  RecomputeLineOptics();
  CreateControls(this, kOwnRows);
  // Per pair a row: the X plane's radio and value, the unit, the Y plane's radio and value.
  for (int w = 0; w < kCompensationPairCount; ++w) {
    const int row = 2 + w;
    for (int plane = 0; plane < 2; ++plane) {
      const int e = w + plane * kCompensationPairCount;
      const int column = plane * 3;
      CreateControl(this, {IDC_D6_PARAMETER0 + e, K::kRadioButton, kParameterRadios[e], {IDC_D6_COMPENSATION_GROUP, row, column}});
      CreateControl(this, {IDC_D6_VALUE0 + e, K::kStatic, "", {IDC_D6_COMPENSATION_GROUP, row, column + 1}});
    }
    CreateControl(this, {-1, K::kStatic, kPairUnits[w], {IDC_D6_COMPENSATION_GROUP, row, 2}});
  }
  SetCommandHandler(IDC_D6_RECTANGULAR, [this] { CmExitFace(); });
  SetCommandHandler(IDC_D6_CIRCULAR, [this] { CmExitFace(); });
  SetCommandHandler(IDC_D6_FIND_MINIMUM, [this] { CmFindMinimum(); });
  SetCommandRangeHandler(IDC_D6_PARAMETER0, IDC_D6_PARAMETER0 + kCompensationElementCount - 1,
                         [this](int) { CmSearchParameter(); });
  SetChangeHandler(IDC_D6_L1, [this] { LengthsChanged(); });
  SetChangeHandler(IDC_D6_L2, [this] { LengthsChanged(); });
  for (int id : {IDC_D6_INCLINATION, IDC_D6_MINIMUM, IDC_D6_MAXIMUM}) SetChangeHandler(id, [this] { InclinationChanged(); });
  SetCommandHandler(IDC_D6_MATCHING_BLOCK, [this] { MatchingBlockChanged(); });
  SetCommandHandler(IDC_BRHO_MATRIX_CALCULATIONS, [this] { CmMatrixCalculations(); });
}

bool TD6Dlg::IsChecked(int id) { return ControlById<TRadioButton>(id)->IsChecked(); }

void TD6Dlg::SetupWindow() {
  TBrhoDlg::SetupWindow();
  ready_ = false;
  ControlById<TEdit>(IDC_D6_L1)->SetText(CellNumber("%.4f", d6_.L1));
  ControlById<TEdit>(IDC_D6_L2)->SetText(CellNumber("%.4f", d6_.L2));
  if (auto* radio = ControlById<TRadioButton>(IDC_D6_PARAMETER0 + d6_.ParamToMinimize)) radio->SetCheck(BF_CHECKED);
  ControlById<TEdit>(IDC_D6_INCLINATION)->SetText(CellNumber("%.4f", d6_.InclinationAngle));
  ControlById<TEdit>(IDC_D6_MINIMUM)->SetText(CellNumber("%.4f", d6_.MinAngle));
  ControlById<TEdit>(IDC_D6_MAXIMUM)->SetText(CellNumber("%.4f", d6_.MaxAngle));
  auto* list = ControlById<TComboBox>(IDC_D6_MATCHING_BLOCK);
  for (BLOCK* b = &d6_; b; b = NextActiveBlock(b)) {
    candidates_.push_back(b);
    list->AddString(std::string(b->GetName()).substr(0, kBlockNameCharacters));
  }
  int chosen = 0;
  for (std::size_t i = 0; i < candidates_.size(); ++i)
    if (candidates_[i] == d6_.GetCalculateForBlock()) chosen = static_cast<int>(i);
  list->SetSelIndex(chosen);
  matching_ = candidates_[chosen];
  ControlById<TRadioButton>(d6_.FaceShape == 0 ? IDC_D6_RECTANGULAR : IDC_D6_CIRCULAR)->SetCheck(BF_CHECKED);
  ControlById<TCheckBox>(IDC_DOB_REMOTE)->SetChecked(d6_.GetRemotePermission() == 1);
  ready_ = true;
  // The block computes its radius and angle from the geometry.
  ControlById<TEdit>(IDC_BRHO_RADIUS)->SetReadOnly(true);
  ControlById<TEdit>(IDC_BRHO_ANGLE)->SetReadOnly(true);
  setUp_ = true;
  Refresh();
}

BLOCK_Optic* TD6Dlg::ReferenceBlock() const {
  return matching_ ? dynamic_cast<BLOCK_Optic*>(FindOpticalBlockBack(matching_)) : nullptr;
}

void TD6Dlg::Refresh() {
  TDOB::Refresh();
  // The base's set-up refreshes before this dialog has written its cells.
  if (!setUp_) return;
  d6_.ComputeGeometry();
  const bool wasReady = ready_;
  ready_ = false;
  const double radius = d6_.GetRadius();
  ControlById<TEdit>(IDC_BRHO_RADIUS)->SetText(std::fabs(radius) > kLargestShownRadius ? "inf" : CellNumber("%.2f", radius));
  ready_ = wasReady;
  // Its change handler stores the shown angle, rounded, and shows the arc.
  ControlById<TEdit>(IDC_BRHO_ANGLE)->SetText(CellNumber("%.4f", d6_.GetAngle()));
  TBrhoDlg::RowValueChanged(selectedRow_);
  if (const BLOCK_Optic* reference = ReferenceBlock()) {
    OPTICAL_MATRIX global(reference->CumulativeMatrix());
    global.SetUnits(UnitsMillimetre, FirstOrder, 0);
    for (int e = 0; e < kCompensationElementCount; ++e)
      ControlById<TStatic>(IDC_D6_VALUE0 + e)
          ->SetText(FormatText("%.2f", global[CompensationElementRow(e)][CompensationElementColumn(e)]));
  }
  OrderInclinationRange(d6_.MinAngle, d6_.MaxAngle);
  auto* result = ControlById<TStatic>(IDC_D6_RESULT);
  result->Show(scan_.has_value());
  if (scan_) result->SetText(InclinationResultText(*scan_, d6_.ParamToMinimize));
  ControlById<TStatic>(IDC_D6_REMINDER)->Show(recalculationNeeded_ && !reminderPending_);
}

void TD6Dlg::GeometryEdited() {
  scan_.reset();
  recalculationNeeded_ = true;
  reminderPending_ = false;
  Refresh();
}

void TD6Dlg::CmExitFace() {
  if (!ready_) return;
  d6_.FaceShape = IsChecked(IDC_D6_RECTANGULAR) ? 0 : 1;
  GeometryEdited();
}

void TD6Dlg::LengthsChanged() {
  if (!ready_) return;
  d6_.L1 = CellDouble(ControlById<TEdit>(IDC_D6_L1)->GetText(), kCellCharacters);
  d6_.L2 = CellDouble(ControlById<TEdit>(IDC_D6_L2)->GetText(), kCellCharacters);
  GeometryEdited();
}

void TD6Dlg::InclinationChanged() {
  if (!ready_) return;
  d6_.InclinationAngle = CellDouble(ControlById<TEdit>(IDC_D6_INCLINATION)->GetText(), kCellCharacters);
  d6_.MinAngle = CellDouble(ControlById<TEdit>(IDC_D6_MINIMUM)->GetText(), kCellCharacters);
  d6_.MaxAngle = CellDouble(ControlById<TEdit>(IDC_D6_MAXIMUM)->GetText(), kCellCharacters);
  GeometryEdited();
}

void TD6Dlg::MatchingBlockChanged() {
  if (!ready_) return;
  const int index = ControlById<TComboBox>(IDC_D6_MATCHING_BLOCK)->GetSelIndex();
  matching_ = index >= 0 && index < static_cast<int>(candidates_.size()) ? candidates_[index] : nullptr;
  scan_.reset();
  Refresh();
}

void TD6Dlg::CmSearchParameter() {
  if (!ready_) return;
  for (int e = kCompensationElementCount - 1; e >= 0; --e)
    if (IsChecked(IDC_D6_PARAMETER0 + e)) d6_.ParamToMinimize = e;
  Refresh();
}

void TD6Dlg::RecomputeOptics(int order) {
  d6_.ComputeGeometry();
  d6_.ComputeDipoleMatrix(order);
  RecomputeLineOptics();
}

void TD6Dlg::CmOpticalMatrix() {
  TDOB::CmOpticalMatrix();
  scan_.reset();
  recalculationNeeded_ = true;
  reminderPending_ = false;
  RecomputeLineOptics();
  Refresh();
}

void TD6Dlg::CmMatrixCalculations() {
  TBrhoDlg::CmMatrixCalculations();
  scan_.reset();
  recalculationNeeded_ = false;
  reminderPending_ = false;
  RecomputeLineOptics();
  Refresh();
}

void TD6Dlg::CmFindMinimum() {
  BLOCK_Optic* reference = ReferenceBlock();
  if (!reference) return;
  const double inclination = d6_.InclinationAngle;
  const int order = d6_.GetCalculate2Order();
  scan_ = ScanInclination(d6_.MinAngle, d6_.MaxAngle, [&](double angle) {
    d6_.InclinationAngle = angle;
    RecomputeOptics(0);
    OPTICAL_MATRIX global(reference->CumulativeMatrix());
    global.SetUnits(UnitsMillimetre, FirstOrder, 0);
    CompensationElements values;
    for (int e = 0; e < kCompensationElementCount; ++e)
      values[e] = global[CompensationElementRow(e)][CompensationElementColumn(e)];
    return values;
  });
  OpenCompensationPlotWindow(BuildCompensationPlot(*scan_, d6_.GetName(), matching_->GetName(),
                                                   {FormatSettingsSummary(0, true), FormatSettingsSummary(1, true)}));
  d6_.InclinationAngle = inclination;
  RecomputeOptics(order);
  recalculationNeeded_ = false;
  reminderPending_ = false;
  Refresh();
}

void TD6Dlg::CmOk() {
  if (d6_.InclinationAngle > d6_.MaxAngle || d6_.InclinationAngle < d6_.MinAngle) {
    MessageBox("The Platform inclination angle is out of range!", "Error", win::MB_ICONSTOP);
    return;
  }
  if (recalculationNeeded_) {
    if (MessageBox("Some dialog cells has been edited, but the Matrix was not recalculated.\nDou you want to recalculate?",
                   "Recalculate?", win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES)
      return;
    RecomputeOptics(d6_.GetCalculate2Order());
    recalculationNeeded_ = false;
  }
  ControlById<TStatic>(IDC_D6_REMINDER)->Show(false);
  // A block that names none is matched on itself, and so stays when the user chose itself.
  if (d6_.GetCalculateForBlock() || matching_ != &d6_) d6_.SetCalculateForBlock(matching_);
  d6_.SetRemotePermission(ControlById<TCheckBox>(IDC_DOB_REMOTE)->IsChecked() ? 1 : 0);
  TBrhoDlg::CmOk();
  RecomputeLineOptics();
}

void TD6Dlg::CmHelp() { OpenHelpPage(kHelpPage); }
