/*
 * Shows the radiation length of one material, computed by two methods, and lets the user change
 * that material. The constructor copies the material of the target block, builds the controls from
 * the row table and ties the material button to its handler. Window setup and each edit end in
 * Refresh, which recomputes both lengths from material_.
 */
#include "tools/utilities/radiationlength/RadLengthDlg.h"

#include <cstdio>

#include "dialogs/blocks/material/ThicknessDlg.h"
#include "physics/matter/CompoundRadiationLength.h"
#include "platform/owl/ControlTable.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"

namespace {

using K = TControlKind;
constexpr int kGroup = IDC_RADLEN_GROUP;

const TControlRow kRows[] = {
    {IDC_RADLEN_MATERIAL, K::kButton, "Material", {0, 0, 0}},
    {IDC_RADLEN_MATERIAL_NAME, K::kStatic, "Ar", {0, 0, 1}},
    {kGroup, K::kGroupBox, "Radiation length", {0, 1, 0, 1, 2}},
    {-1, K::kStatic, "Complete screening (Rev. Mod. Phys. 46 (1974) 815)", {kGroup, 0, 0}},
    {IDC_RADLEN_SCREENING, K::kStatic, "", {kGroup, 0, 1}},
    {-1, K::kStatic, "g/cm2", {kGroup, 0, 2}},
    {-1, K::kStatic, "Compact approximation", {kGroup, 1, 0}},
    {IDC_RADLEN_COMPACT, K::kStatic, "", {kGroup, 1, 1}},
    {-1, K::kStatic, "g/cm2", {kGroup, 1, 2}},
    {win::IDOK, K::kButton, "Quit", {}},
};

// The production target's material; Be when the line has no target yet.
Compound TargetMaterial() {
  // The cast gives null both without a target and for a block of another type, so either case
  // falls through to the default layer below.
  if (const auto* target = dynamic_cast<const BLOCK_Compound*>(LineTarget())) return target->GetMaterial();
  return Compound(4, 0.0, kMicron);
}

std::string GramsText(double X0_mgcm2) {
  char text[32];
  // The division turns mg/cm2 into g/cm2: 24010 is shown as 24.01.
  std::snprintf(text, sizeof text, "%.2f", X0_mgcm2 / 1000);
  return text;
}

}  // namespace

TRadLengthDlg::TRadLengthDlg(TWindow* parent, int) : TDialog(parent, "Radiation length"), material_(TargetMaterial()) {
  CreateControls(this, kRows);
  SetCommandHandler(IDC_RADLEN_MATERIAL, [this] { CmMaterial(); });
}

void TRadLengthDlg::SetupWindow() {
  TDialog::SetupWindow();
  Refresh();
}

void TRadLengthDlg::Refresh() {
  ControlById<TStatic>(IDC_RADLEN_MATERIAL_NAME)->SetText(material_.GetName(-1));  // the formula, also of a layer without thickness
  ControlById<TStatic>(IDC_RADLEN_SCREENING)->SetText(GramsText(CompoundRadiationLength(material_, 0)));
  ControlById<TStatic>(IDC_RADLEN_COMPACT)->SetText(GramsText(CompoundRadiationLength(material_, 1)));
}

void TRadLengthDlg::CmMaterial() {
  // The result of Execute is not looked at: Refresh runs however the editor was left.
  TThicknessDlg(this, material_, "Material", kThicknessModeNoThickness).Execute();
  Refresh();
}
