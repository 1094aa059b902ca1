#include "dialogs/blocks/optical/RFOptimisationDlg.h"

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/optical/OptimisationLogFile.h"
#include "documents/startup/FileNameTable.h"
#include "models/ProductionTarget.h"
#include "physics/FormatText.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/Paths.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"
#include "separator/BlockKicker.h"
#include "separator/RFOptimisation.h"
#include "settings/MakeDefaultMask.h"
#include "settings/OptimisationSettings.h"

namespace {

using K = TControlKind;
constexpr std::size_t kCellCharacters = 20;
constexpr const char* kRangeFilter = "0-9.+eE -";

const TControlRow kRows[] = {
    {IDC_RFO_REACTION, K::kStatic, "", {0, 0, 0, 1, 2}},
    {IDC_RFO_MODE, K::kStatic, "", {0, 1, 0, 1, 2}},
    {IDC_RFO_GRID_GROUP, K::kGroupBox, "Grid of the analysis", {0, 2, 0, 1, 2}},
    {-1, K::kStatic, "Min Value", {IDC_RFO_GRID_GROUP, 0, 1}},
    {-1, K::kStatic, "Max Value", {IDC_RFO_GRID_GROUP, 0, 2}},
    {-1, K::kStatic, "Number of Points", {IDC_RFO_GRID_GROUP, 0, 3}},
    {IDC_RFO_PARAMETER_LABEL, K::kStatic, "", {IDC_RFO_GRID_GROUP, 1, 0}},
    {IDC_RFO_MIN1, K::kEdit, "", {IDC_RFO_GRID_GROUP, 1, 1}, kRangeFilter, kCellCharacters},
    {IDC_RFO_MAX1, K::kEdit, "", {IDC_RFO_GRID_GROUP, 1, 2}, kRangeFilter, kCellCharacters},
    {IDC_RFO_POINTS1, K::kEdit, "", {IDC_RFO_GRID_GROUP, 1, 3}, nullptr, kCellCharacters},
    {-1, K::kStatic, "Slits width (mm)", {IDC_RFO_GRID_GROUP, 2, 0}},
    {IDC_RFO_MIN2, K::kEdit, "", {IDC_RFO_GRID_GROUP, 2, 1}, kRangeFilter, kCellCharacters},
    {IDC_RFO_MAX2, K::kEdit, "", {IDC_RFO_GRID_GROUP, 2, 2}, kRangeFilter, kCellCharacters},
    {IDC_RFO_POINTS2, K::kEdit, "", {IDC_RFO_GRID_GROUP, 2, 3}, nullptr, kCellCharacters},
    {IDC_RFO_DEFAULT_RANGES, K::kGlyphButton, "Calculate Min && Max values", {IDC_RFO_GRID_GROUP, 3, 1, 1, 2}},
    {IDC_RFO_WEIGHTS_GROUP, K::kGroupBox, "Weights", {0, 3, 0}},
    {-1, K::kStatic,
     "\"Intensity\"  Ir = log10(I)\n\"Purity\" P\n\"Product\" Ir*P\nComb = WI * Ir + WP * P + WIP * Ir * P",
     {IDC_RFO_WEIGHTS_GROUP, 0, 0, 1, 2}},
    {-1, K::kStatic, "WI=", {IDC_RFO_WEIGHTS_GROUP, 1, 0}},
    {IDC_RFO_WI, K::kEdit, "", {IDC_RFO_WEIGHTS_GROUP, 1, 1}, "0-9. ", kCellCharacters},
    {-1, K::kStatic, "WP=", {IDC_RFO_WEIGHTS_GROUP, 2, 0}},
    {IDC_RFO_WI + 1, K::kEdit, "", {IDC_RFO_WEIGHTS_GROUP, 2, 1}, "0-9. ", kCellCharacters},
    {-1, K::kStatic, "WIP=", {IDC_RFO_WEIGHTS_GROUP, 3, 0}},
    {IDC_RFO_WI + 2, K::kEdit, "", {IDC_RFO_WEIGHTS_GROUP, 3, 1}, "0-9. ", kCellCharacters},
    {IDC_RFO_AREA_GROUP, K::kGroupBox, "Nuclei from the setting fragment", {0, 3, 1}},
    {-1, K::kStatic, "+/- PROTONS", {IDC_RFO_AREA_GROUP, 0, 0}},
    {IDC_RFO_PROTONS, K::kEdit, "", {IDC_RFO_AREA_GROUP, 0, 1}, nullptr, kCellCharacters},
    {-1, K::kStatic, "+/- NEUTRONS", {IDC_RFO_AREA_GROUP, 1, 0}},
    {IDC_RFO_NEUTRONS, K::kEdit, "", {IDC_RFO_AREA_GROUP, 1, 1}, nullptr, kCellCharacters},
    {IDC_RFO_PRIMARY_BEAM, K::kCheckBox, "Calculate the primary beam transmission", {IDC_RFO_AREA_GROUP, 2, 0, 1, 2}},
    {IDC_RFO_FILE_GROUP, K::kGroupBox, "Output file", {0, 4, 0, 1, 2}},
    {IDC_RFO_FILE, K::kStatic, "", {IDC_RFO_FILE_GROUP, 0, 0}},
    {IDC_RFO_BROWSE, K::kGlyphButton, "Browse", {IDC_RFO_FILE_GROUP, 0, 1}},
    {IDC_RFO_MAKE_DEFAULT, K::kCheckBox, "Make default", {0, 5, 0}},
    {IDC_RFO_ERROR, K::kStatic, "", {0, 5, 1}},
    {-1, K::kStatic, "Press Escape to interrupt the analysis", {0, 6, 0, 1, 2}},
    {win::IDOK, K::kGlyphButton, "Make Analysis", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
};

}  // namespace

T_RFopt_Dlg::T_RFopt_Dlg(TWindow* parent, BLOCK_Kicker& block, double X, int /*resourceId*/)
    : TDialog(parent, "RF separator: intensity & purity optimization"), block_(block), X_(X) {
  CreateControls(this, kRows);
  fileData_.filter = "Analysis log-file (*.fit)|*.fit|";
  fileData_.defaultExtension = "*";
  SetCommandHandler(IDC_RFO_DEFAULT_RANGES, [this] { CmDefaultRanges(); });
  SetCommandHandler(IDC_RFO_BROWSE, [this] { CmBrowse(); });
}

std::string T_RFopt_Dlg::CellText(int id) const {
  return ControlById<TEdit>(id)->GetText().substr(0, kCellCharacters);
}

void T_RFopt_Dlg::SetupWindow() {
  TDialog::SetupWindow();
  ready_ = false;
  std::string reaction = GlobalProjectile.GetName(0) + FormatText("(%.1f MeV/u) + ", GlobalProjectile.GetEnergy());
  if (const Compound* target = ProductionTargetMaterial()) reaction += target->GetName(0) + " -> ";
  reaction += SettingFragment.GetName(0);
  ControlById<TStatic>(IDC_RFO_REACTION)->SetText(reaction);
  const bool phaseFound = block_.TuningMode == 1;
  ControlById<TStatic>(IDC_RFO_MODE)
      ->SetText(phaseFound ? std::string("find the PHASE SHIFT using\nthe position value: \"") +
                                 RFTuningPositionName(block_.TuneOnPosition) + "\""
                           : std::string("find the POSITION value\nusing the phase shift"));
  ControlById<TStatic>(IDC_RFO_PARAMETER_LABEL)->SetText(phaseFound ? "Slits center (mm)" : "Phase shift (deg)");
  const TwoWedgeSettingsRecord& r = TwoWedgeSettings;
  ControlById<TEdit>(IDC_RFO_PROTONS)->SetText(std::to_string(r.dP));
  ControlById<TEdit>(IDC_RFO_NEUTRONS)->SetText(std::to_string(r.dN));
  if (RFOptimisationLastMode == -1 || RFOptimisationLastMode != block_.TuningMode) {
    CmDefaultRanges();
  } else {
    ShowRanges();
  }
  ControlById<TEdit>(IDC_RFO_POINTS1)->SetText(std::to_string(r.target.points));
  ControlById<TEdit>(IDC_RFO_POINTS2)->SetText(std::to_string(r.wedge1.points));
  for (int i = 0; i < 3; ++i) ControlById<TEdit>(IDC_RFO_WI + i)->SetText(CellNumber("%.3f", r.coefficients[i]));
  ControlById<TStatic>(IDC_RFO_ERROR)->Show(false);
  ControlById<TCheckBox>(IDC_RFO_MAKE_DEFAULT)->SetCheck(BF_UNCHECKED);
  ControlById<TCheckBox>(IDC_RFO_PRIMARY_BEAM)->SetChecked(r.primaryBeam > 0);
  ready_ = true;
  ShowFileName();
}

void T_RFopt_Dlg::CmDefaultRanges() {
  SetDefaultRFRanges(TwoWedgeSettings, X_, block_.TuningMode);
  ShowRanges();
}

void T_RFopt_Dlg::ShowRanges() {
  const TwoWedgeSettingsRecord& r = TwoWedgeSettings;
  ControlById<TEdit>(IDC_RFO_MIN1)->SetText(FormatText("%.3g", r.target.minimum));
  ControlById<TEdit>(IDC_RFO_MAX1)->SetText(FormatText("%.3g", r.target.maximum));
  ControlById<TEdit>(IDC_RFO_MIN2)->SetText(FormatText("%.3g", r.wedge1.minimum));
  ControlById<TEdit>(IDC_RFO_MAX2)->SetText(FormatText("%.3g", r.wedge1.maximum));
  if (ready_) {
    ControlById<TEdit>(IDC_RFO_POINTS1)->SetText(std::to_string(r.target.points));
    ControlById<TEdit>(IDC_RFO_POINTS2)->SetText(std::to_string(r.wedge1.points));
  }
}

void T_RFopt_Dlg::ShowFileName() {
  if (!ready_) return;
  ControlById<TStatic>(IDC_RFO_FILE)->SetText(FileTitle(FileNameText(kSlotRfOptimizationLog), true));
}

void T_RFopt_Dlg::CmBrowse() {
  if (ChooseOptimisationLogFile(this, fileData_, kSlotRfOptimizationLog)) ShowFileName();
}

void T_RFopt_Dlg::CmOk() {
  RFOptimisationInput in;
  in.min1 = CellText(IDC_RFO_MIN1);
  in.max1 = CellText(IDC_RFO_MAX1);
  in.points1 = CellText(IDC_RFO_POINTS1);
  in.min2 = CellText(IDC_RFO_MIN2);
  in.max2 = CellText(IDC_RFO_MAX2);
  in.points2 = CellText(IDC_RFO_POINTS2);
  in.dP = CellText(IDC_RFO_PROTONS);
  in.dN = CellText(IDC_RFO_NEUTRONS);
  in.WI = CellText(IDC_RFO_WI);
  in.WP = CellText(IDC_RFO_WI + 1);
  in.WIP = CellText(IDC_RFO_WI + 2);
  in.primaryBeam = ControlById<TCheckBox>(IDC_RFO_PRIMARY_BEAM)->IsChecked();
  ApplyRFOptimisationInput(TwoWedgeSettings, in);
  if (ControlById<TCheckBox>(IDC_RFO_MAKE_DEFAULT)->IsChecked()) SetMakeDefaultBit(kMakeDefaultTwoWedge);
  RFOptimisationLastMode = block_.TuningMode;
  TDialog::CmOk();
}
