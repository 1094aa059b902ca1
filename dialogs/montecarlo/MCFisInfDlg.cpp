#include "dialogs/montecarlo/MCFisInfDlg.h"

#include "physics/LocaleFreeNumbers.h"
#include "platform/owl/LayoutCells.h"

namespace {

TStatic* Value(TWindow* parent, int id, const TLayoutCell& cell) { return Place(new TStatic(parent, id, " "), cell); }

}  // namespace

TMCFisInfDlg::TMCFisInfDlg(TWindow* parent, const McFissionInformation& information, int)
    : TDialog(parent, "Fission (Two body) fragment information"), info_(information) {
  PlaceLabel(this, "Ex.energy", {0, 0, 2});
  sourceLabel = Place(new TStatic(this, IDC_FISINF_SOURCE_LABEL, "Fissile nucleus"), 0, 1, 0);
  Value(this, IDC_FISINF_SOURCE, {0, 1, 1});
  Value(this, IDC_FISINF_SOURCE_EX, {0, 1, 2});
  PlaceLabel(this, "Fragment (C *)", {0, 2, 0});
  Value(this, IDC_FISINF_PRIMARY, {0, 2, 1});
  Value(this, IDC_FISINF_PRIMARY_EX, {0, 2, 2});
  PlaceLabel(this, "Residual (D *)", {0, 3, 0});
  Value(this, IDC_FISINF_PARTNER, {0, 3, 1});
  Value(this, IDC_FISINF_PARTNER_EX, {0, 3, 2});
  Place(new TGroupBox(this, 10609, "Final Fragment \"C\""), TLayoutCell{0, 4, 0, 1, 3});
  Value(this, IDC_FISINF_FRAGMENT, {10609, 0, 0, 1, 2});
  const char* kLabels[] = {"Max.Lab. Angle =", "Fragment energy Max. =", "Fragment energy Min. ="};
  const char* kUnits[] = {"mrad", "MeV/u", "MeV/u"};
  for (int i = 0; i < 3; ++i) {
    PlaceLabel(this, kLabels[i], {10609, i + 1, 0});
    Value(this, IDC_FISINF_ANGLE + i, {10609, i + 1, 1});
    PlaceLabel(this, kUnits[i], {10609, i + 1, 2});
  }
  sourceEnergyLabel = Place(new TStatic(this, IDC_FISINF_SOURCE_ENERGY_LABEL, "Fissile nucleus energy ="), 0, 5, 0);
  Value(this, IDC_FISINF_SOURCE_ENERGY, {0, 5, 1});
  PlaceLabel(this, "MeV/u", {0, 5, 2});
  PlaceLabel(this, "Cross section =", {0, 6, 0});
  crossSection = Value(this, IDC_FISINF_CROSS_SECTION, {0, 6, 1});
  PlaceLabel(this, "mb", {0, 6, 2});
  picture = Place(new TStatic(this, IDC_FISINF_PICTURE, "(!)  The cross section is negligible."),
                  TLayoutCell{0, 7, 0, 1, 3});
  new TButton(this, win::IDOK, "Close", true);
}

void TMCFisInfDlg::SetupWindow() {
  TDialog::SetupWindow();
  sourceLabel->SetText(info_.hasFissileNucleus ? "Fissile nucleus" : "Projectile");
  sourceEnergyLabel->SetText(info_.hasFissileNucleus ? "Fissile nucleus energy =" : "Projectile energy =");
  const auto set = [this](int id, const std::string& text) {
    if (auto* s = ControlById<TStatic>(id)) s->SetText(text);
  };
  const auto one = [](double v) { return FormattedNumber("%.1f", v); };
  set(IDC_FISINF_SOURCE, info_.source);
  set(IDC_FISINF_SOURCE_EX, one(info_.sourceExcitation));
  set(IDC_FISINF_PRIMARY, info_.primary);
  set(IDC_FISINF_PRIMARY_EX, one(info_.primaryExcitation));
  set(IDC_FISINF_PARTNER, info_.partner);
  set(IDC_FISINF_PARTNER_EX, one(info_.partnerExcitation));
  set(IDC_FISINF_FRAGMENT, info_.fragment);
  set(IDC_FISINF_ANGLE, one(info_.maxLabAngle));
  set(IDC_FISINF_ENERGY_MAX, one(info_.energyMax));
  set(IDC_FISINF_ENERGY_MIN, one(info_.energyMin));
  set(IDC_FISINF_SOURCE_ENERGY, one(info_.sourceEnergy));
  set(IDC_FISINF_CROSS_SECTION, FormattedNumber("%.1e", info_.crossSection));
  picture->Show(info_.crossSection < kNegligibleCrossSection);
}
