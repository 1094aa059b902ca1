#include "tools/calculators/dialogs/FusionCalcDlg.h"

#include "models/ProductionTarget.h"
#include "models/fusion/FusionTable.h"
#include "physics/Compound.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/reactions/FusionCompound.h"
#include "platform/owl/LayoutCells.h"
#include "platform/owl/Pictures.h"
#include "platform/win/MessageBox.h"
#include "tools/calculators/FusionResidueCalculator.h"
#include "tools/calculators/dialogs/FusionInfDlg.h"

namespace {

constexpr const char* kCaption = "Fusion-Residue calculator";
constexpr std::size_t kReadCharacters = 15;

struct QuantityRow {
  const char* label;
  const char* unit;
};
const QuantityRow kQuantities[kFusionCalcQuantities] = {
    {"Beam energy (Lab)", "MeV/u"},  {"Beam energy (Lab)", "MeV"},  {"Center of mass energy", "MeV"},
    {"Excitation energy", "MeV"},    {"Compound recoil energy", "MeV"}, {"Energy (Lab)", "MeV/u"},
};

}  // namespace

TFusionCalcDlg::TFusionCalcDlg(TWindow* parent, int) : TDialog(parent, kCaption) {
  PlaceFusionHeader(*this, 3);
  // The row of each quantity, the residue's under a heading of its own.
  const auto rowOf = [](int i) { return 4 + i + (i >= kCalcResidueEnergy ? 1 : 0); };
  // The radio buttons, declared one after the other, are one set: one quantity is typed at a time.
  for (int i = 0; i < kFusionCalcQuantities; ++i) {
    Place(new TRadioButton(this, IDC_FC_RADIO + i, kQuantities[i].label), 0, rowOf(i), 0);
    SetCommandHandler(IDC_FC_RADIO + i, [this] { SelectionChanged(); });
  }
  PlaceLabel(this, "Residue", {0, rowOf(kCalcResidueEnergy) - 1, 0});
  for (int i = 0; i < kFusionCalcQuantities; ++i) {
    PlaceNumberEdit(this, IDC_FC_EDIT + i, "0-9. ", kReadCharacters, {0, rowOf(i), 1});
    PlaceLabel(this, kQuantities[i].unit, {0, rowOf(i), 2});
    SetChangeHandler(IDC_FC_EDIT + i, [this, i] { EditChanged(i); });
  }
  int row = rowOf(kFusionCalcQuantities - 1) + 1;
  PlaceLabel(this, "Fusion cross section", {0, row, 0});
  PlaceLabel(this, "", {0, row, 1}, IDC_FC_FUSION_CS);
  PlaceLabel(this, "mb", {0, row++, 2});
  PlaceLabel(this, "Corresponding ion charge state", {0, row, 0});
  PlaceLabel(this, "", {0, row++, 1}, IDC_FC_CHARGE);
  PlaceLabel(this, "Calculations suppose the target thickness is negligibly small", {0, row++, 0, 1, 3});
  // The kinematics calculator gives the relativistic centre-of-mass energy, some 1 % lower at
  // 140 MeV/u; this one says which it gives.
  PlaceLabel(this, "Non-relativistic kinematics: Ecm = Elab Mt / Mcn", {0, row++, 0, 1, 3});
  PlaceLabel(this,
             "If the stripper thickness is not equal to 0 then the stripper material is used to calculate a "
             "residue charge state",
             {0, row++, 0, 1, 3});
  Place(new TGlyphButton(this, win::IDCANCEL, "Quit", kPictureCancel), 0, row, 2);
  new TButton(this, win::IDOK, "OK");  // hidden: Enter does nothing
}

TEdit* TFusionCalcDlg::Edit(int index) const { return ControlById<TEdit>(IDC_FC_EDIT + index); }

void TFusionCalcDlg::SetupWindow() {
  TDialog::SetupWindow();
  GetControl(win::IDOK)->Show(false);
  ControlById<TRadioButton>(IDC_FC_RADIO + Selected)->SetCheck(true);
  EnteredEnergy = GlobalProjectile.GetEnergy();
  Edit(Selected)->SetText(FormattedNumber("%.2f", EnteredEnergy));
  Ready = true;
  SelectionChanged();
  Recompute();
}

void TFusionCalcDlg::SelectionChanged() {
  if (!Ready) return;
  for (int i = 0; i < kFusionCalcQuantities; ++i)
    if (ControlById<TRadioButton>(IDC_FC_RADIO + i)->GetCheck()) Selected = i;
  for (int i = 0; i < kFusionCalcQuantities; ++i) Edit(i)->SetReadOnly(i != Selected);
}

void TFusionCalcDlg::EditChanged(int index) {
  if (!Ready) return;
  const double x = ReadLeadingNumber(Edit(index)->GetText(), kReadCharacters);
  const Compound* target = ProductionTargetMaterial();
  if (target == nullptr) return;
  EnteredEnergy = BeamEnergyFromQuantity(index, x, FusionMassesOf(C_fusion_compound(GlobalProjectile, *target)));
  Recompute();
}

void TFusionCalcDlg::Recompute() {
  Ready = false;
  if (EnteredEnergy > 0) {
    const ThinTargetSetup thin(EnteredEnergy);
    WriteFusionHeader(*this, thin.FusionCompound(), EnteredEnergy);
    ComputeFusionThroughTarget();
    const FusionTableValues& entrance = FusionTableRows[kFusionEntrance];
    const auto texts = FusionCalcTexts(EnteredEnergy, GlobalProjectile.GetBareIonMass(), entrance);
    for (int i = 0; i < kFusionCalcQuantities; ++i)
      if (i != Selected) Edit(i)->SetText(texts[static_cast<std::size_t>(i)]);
    ControlById<TStatic>(IDC_FC_FUSION_CS)->SetText(FormatText("%.1f", entrance[kFusionFusionCS]));
    ControlById<TStatic>(IDC_FC_CHARGE)->SetText(FormatText("%.2f", entrance[kFusionResidueCharge]));
  } else {
    const Compound* target = ProductionTargetMaterial();
    ControlById<TStatic>(IDC_FI_REACTION)
        ->SetText(FusionReactionLine(GlobalProjectile.GetName(0), 0, target ? target->GetName(0) : std::string(),
                                     FusionCompoundNucleus().GetName(0), SettingFragment.GetName(0)));
    for (int i = 0; i < kFusionCalcQuantities; ++i)
      if (i != Selected) Edit(i)->SetText(" ");
    ControlById<TStatic>(IDC_FC_FUSION_CS)->SetText(" ");
    ControlById<TStatic>(IDC_FC_CHARGE)->SetText(" ");
  }
  Ready = true;
}

std::optional<TCtlColors> TFusionCalcDlg::EvCtlColor(TControl*, TCtlColorKind kind) {
  switch (kind) {
    case CTLCOLOR_DLG:
      return TCtlColors{std::nullopt, TColor(175, 222, 222)};
    case CTLCOLOR_STATIC:
      return TCtlColors{TColor(50, 50, 0), TColor(175, 222, 222)};
    case CTLCOLOR_BTN:
      return TCtlColors{};  // on the dialog's ground
    default:
      return std::nullopt;
  }
}

void RunFusionCalculator(TWindow* parent) {
  if (ProductionTargetMaterial() == nullptr) {
    win::MessageBox(parent ? parent->GetHandle() : nullptr, "The line has no production target.", kCaption,
                    win::MB_OK | win::MB_ICONINFORMATION);
    return;
  }
  TFusionCalcDlg(parent).Execute();
}
