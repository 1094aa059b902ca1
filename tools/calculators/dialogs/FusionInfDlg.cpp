#include "tools/calculators/dialogs/FusionInfDlg.h"

#include <memory>

#include "dialogs/models/ModelDialogPictures.h"
#include "models/CompoundNucleusDeexcitation.h"
#include "models/ProductionTarget.h"
#include "models/fusion/FusionTable.h"
#include "physics/Compound.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/reactions/FusionCompound.h"
#include "platform/owl/LayoutCells.h"
#include "platform/owl/Pictures.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/MessageBox.h"
#include "settings/MechanismOptions.h"
#include "tools/calculators/FusionResidueCalculator.h"
#include "tools/calculators/dialogs/FusionCalcDlg.h"

namespace {

// One quantity of the fusion table over the three depths: its label cell, the first of its three
// value cells, its label, and its value at a row printed for the window.
struct DepthRow {
  int labelId;
  int firstId;
  const char* label;
  std::string (*text)(const FusionTableValues& row);
};

double ProjectileMass() { return GlobalProjectile.GetBareIonMass(); }
std::string Trimmed(const char* format, double value) { return FormattedNumber(format, value); }

const DepthRow kDepthRows[] = {
    {-1, IDC_FI_BEAM_ENERGY_PER_NUCLEON, "Beam energy (Lab)  [MeV/u]",
     [](const FusionTableValues& r) { return FormatText("%.2f", r[kFusionBeamEnergy]); }},
    {-1, IDC_FI_BEAM_ENERGY, "Beam energy (Lab)  [MeV]",
     [](const FusionTableValues& r) { return FormatText("%.1f", ProjectileMass() * r[kFusionBeamEnergy]); }},
    {-1, IDC_FI_CM_ENERGY, "Center of mass energy [MeV]",
     [](const FusionTableValues& r) { return FormatText("%.2f", r[kFusionCmEnergy]); }},
    {-1, IDC_FI_EXCITATION, "Excitation energy [MeV]",
     [](const FusionTableValues& r) { return FormatText("%.2f", r[kFusionExcitationEnergy]); }},
    {-1, IDC_FI_RECOIL, "Compound recoil energy [MeV]",
     [](const FusionTableValues& r) {
       return FormatText("%.1f", ProjectileMass() * r[kFusionBeamEnergy] - r[kFusionCmEnergy]);
     }},
    {IDC_FI_CAPTURE_LABEL, IDC_FI_CAPTURE, "Capture cross section [mb]",
     [](const FusionTableValues& r) { return FormatText("%.3g", r[kFusionCaptureCS]); }},
    {IDC_FI_PROBABILITY_LABEL, IDC_FI_PROBABILITY, "Compound Surv.Prob. (L=0)",
     [](const FusionTableValues& r) { return FormatText("%.2e", r[kFusionFormationProbability]); }},
    {IDC_FI_FUSION_LABEL, IDC_FI_FUSION, "Fusion cross section [mb]",
     [](const FusionTableValues& r) { return FormatText("%.3g", r[kFusionFusionCS]); }},
    {IDC_FI_FISSION_LABEL, IDC_FI_FIRST_FISSION, "Fusion-  1st Fission CS [mb]",
     [](const FusionTableValues& r) { return Trimmed("%.3g", r[kFusionFirstFissionCS]); }},
    {IDC_FI_BREAKUP_LABEL, IDC_FI_BREAKUP, "Fusion-Breakup CS [mb]",
     [](const FusionTableValues& r) { return Trimmed("%.3g", r[kFusionBreakupCS]); }},
};

void SetCell(TDialog& dialog, int id, const std::string& text) { dialog.ControlById<TStatic>(id)->SetText(text); }

}  // namespace

void PlaceFusionHeader(TDialog& dialog, int reactionColumns) {
  PlaceLabel(&dialog, "", {0, 0, 0, 1, reactionColumns}, IDC_FI_REACTION);
  const std::pair<int, const char*> rows[] = {
      {IDC_FI_Q, "Q-value of reaction ="}, {IDC_FI_BARRIER, "Fusion max.barrier ="}, {IDC_FI_RADIUS, "Fusion radius ="}};
  const char* units[] = {"MeV", "MeV", "fm"};
  for (int i = 0; i < 3; ++i) {
    PlaceLabel(&dialog, rows[i].second, {0, 1 + i, 0});
    PlaceLabel(&dialog, "", {0, 1 + i, 1}, rows[i].first);
    PlaceLabel(&dialog, units[i], {0, 1 + i, 2});
  }
}

void WriteFusionHeader(TDialog& dialog, const C_fusion_compound& compound, double E) {
  const Compound* target = ProductionTargetMaterial();
  SetCell(dialog, IDC_FI_REACTION,
          FusionReactionLine(GlobalProjectile.GetName(0), E, target ? target->GetName(0) : std::string(),
                             compound.GetName(0), SettingFragment.GetName(0)));
  SetCell(dialog, IDC_FI_Q, FormatText("%.3f", compound.GetQValue()));
  SetCell(dialog, IDC_FI_BARRIER, FormatText("%.2f", compound.GetBarrierHeight()));
  SetCell(dialog, IDC_FI_RADIUS, FormatText("%.2f", compound.GetBarrierRadius()));
}

TFusionInfDlg::TFusionInfDlg(TWindow* parent, int) : TDialog(parent, "Fusion information window") {
  PlaceFusionHeader(*this, 4);
  PlaceLabel(this, "Depending on a place of reaction in the target", {0, 4, 1, 1, 3});
  const char* places[] = {"beginning", "middle", "end"};
  for (int i = 0; i < 3; ++i) PlaceLabel(this, places[i], {0, 5, 1 + i});
  int row = 6;
  for (const DepthRow& quantity : kDepthRows) {
    PlaceLabel(this, quantity.label, {0, row, 0}, quantity.labelId);
    for (int i = 0; i < 3; ++i) PlaceLabel(this, "", {0, row, 1 + i}, quantity.firstId + i);
    ++row;
  }
  PlaceLabel(this, "for setting residue after the stripper", {0, row++, 0, 1, 4});
  PlaceLabel(this, "Energy diapason (MeV/u)", {0, row, 0});
  PlaceLabel(this, "", {0, row, 1}, IDC_FI_RESIDUE_ENERGY_LOW);
  PlaceLabel(this, "", {0, row++, 2}, IDC_FI_RESIDUE_ENERGY_HIGH);
  PlaceLabel(this, "Corresponding ion charge state", {0, row, 0});
  PlaceLabel(this, "", {0, row, 1}, IDC_FI_RESIDUE_CHARGE_LOW);
  PlaceLabel(this, "", {0, row++, 2}, IDC_FI_RESIDUE_CHARGE_HIGH);
  PlaceLabel(this, "All fusion characteristics are calculated with BASS-model", {0, row++, 0, 1, 4});
  Place(new TGlyphButton(this, IDC_FI_PLOT, "Plot the excitation function", kPictureModelPlot), 0, row, 0);
  Place(new TGlyphButton(this, IDC_FI_CALCULATOR, "Fusion-Residue calculator", kPictureModelWindow), 0, row, 1, 2);
  Place(new TGlyphButton(this, win::IDCANCEL, "Quit", kPictureCancel), 0, row, 3);
  new TButton(this, win::IDOK, "OK");  // hidden: Enter leaves the window open
  SetCommandHandler(IDC_FI_PLOT, [] { SendMainWindowCommand(kCmPlotFusionExcitationFunction); });
  SetCommandHandler(IDC_FI_CALCULATOR, [this] { TFusionCalcDlg(this).Execute(); });
}

void TFusionInfDlg::SetupWindow() {
  TDialog::SetupWindow();
  GetControl(win::IDOK)->Show(false);
  const Compound* target = ProductionTargetMaterial();
  if (target == nullptr) return;
  WriteFusionHeader(*this, C_fusion_compound(GlobalProjectile, *target), GlobalProjectile.GetEnergy());
  ComputeFusionThroughTarget();
  CompoundNucleusDeexcitation(GetHandle(), 0, 3, nullptr);
  for (const DepthRow& quantity : kDepthRows)
    for (int i = 0; i < kFusionTableRows; ++i) SetCell(*this, quantity.firstId + i, quantity.text(FusionTableRows[static_cast<std::size_t>(i)]));
  const FusionTableValues& entrance = FusionTableRows[kFusionEntrance];
  const FusionTableValues& exit = FusionTableRows[kFusionExit];
  SetCell(*this, IDC_FI_RESIDUE_ENERGY_LOW, FormatText("%.3f", entrance[kFusionResidueEnergy]));
  SetCell(*this, IDC_FI_RESIDUE_ENERGY_HIGH, FormatText("%.3f", exit[kFusionResidueEnergy]));
  SetCell(*this, IDC_FI_RESIDUE_CHARGE_LOW, FormatText("%.2f", entrance[kFusionResidueCharge]));
  SetCell(*this, IDC_FI_RESIDUE_CHARGE_HIGH, FormatText("%.2f", exit[kFusionResidueCharge]));
  if (MechanismOptions.compoundFormationProbability == 1) {
    SetCell(*this, IDC_FI_FUSION_LABEL, "Compound formation CS [mb]");
    SetCell(*this, IDC_FI_FISSION_LABEL, "Compound- 1stFission CS [mb]");
    SetCell(*this, IDC_FI_BREAKUP_LABEL, "Compound-Breakup CS [mb]");
  } else {
    for (int first : {IDC_FI_CAPTURE, IDC_FI_PROBABILITY}) {
      GetControl(first - 1)->Show(false);
      for (int i = 0; i < 3; ++i) GetControl(first + i)->Show(false);
    }
  }
}

void RunFusionInformation(TWindow* parent) {
  if (ProductionTargetMaterial() == nullptr) {
    win::MessageBox(parent ? parent->GetHandle() : nullptr, "The line has no production target.",
                    "Fusion information window", win::MB_OK | win::MB_ICONINFORMATION);
    return;
  }
  TFusionInfDlg(parent).Execute();
}
