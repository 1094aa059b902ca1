/*
 * Asks for an ion and a material before a plot is made, and in the range dialog also for the
 * thickness unit. Both dialogs keep references to the caller's ion and material, and the two
 * buttons pass these same objects to the nucleus and material dialogs. The names are then read
 * again from the objects, so the texts follow each edit. The range dialog adds its unit buttons to
 * the base layout and sets the material's thickness on Ok.
 */
#include "plot/dialogs/MatterPlotDlgs.h"

#include "physics/Compound.h"
#include "platform/owl/Pictures.h"
#include "plot/dialogs/PlotDialogServices.h"

namespace {

// Names as the result lists write them; the material's formula also at thickness 0.
constexpr int kNameFormat = 0;
constexpr int kFormulaEvenWithoutThickness = -1;

}  // namespace

TAngStrPlotDlg::TAngStrPlotDlg(TWindow* parent, Celement& ion, Compound& material, const std::string& caption)
    : TDialog(parent, caption), ion_(ion), material_(material) {
  auto* projectile = new TButton(this, IDC_MATTER_PROJECTILE, "Projectile");
  projectile->SetLayoutCell({0, 0, 0});
  ionName = new TStatic(this, IDC_MATTER_ION_NAME, "");
  ionName->SetLayoutCell({0, 0, 1});
  auto* materialButton = new TButton(this, IDC_MATTER_MATERIAL, "Material");
  materialButton->SetLayoutCell({0, 1, 0});
  materialName = new TStatic(this, IDC_MATTER_MATERIAL_NAME, "");
  materialName->SetLayoutCell({0, 1, 1});
  new TGlyphButton(this, win::IDOK, "Ok", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
  SetCommandHandler(IDC_MATTER_PROJECTILE, [this] {
    ChooseNucleus(this, ion_, "Projectile");
    ShowNames();
  });
  SetCommandHandler(IDC_MATTER_MATERIAL, [this] {
    EditMaterial(this, material_, "Material");
    ShowNames();
  });
}

void TAngStrPlotDlg::SetupWindow() {
  TDialog::SetupWindow();
  ShowNames();
}

// Called at setup and after either button, whatever the outcome of the dialog it opened, since
// rewriting an unchanged name does no harm.
void TAngStrPlotDlg::ShowNames() {
  ionName->SetText(ion_.GetName(kNameFormat));
  materialName->SetText(material_.GetName(kFormulaEvenWithoutThickness));
}

TURangePlotDlg::TURangePlotDlg(TWindow* parent, Celement& ion, Compound& material)
    : TAngStrPlotDlg(parent, ion, material, "Range and Energy Loss Plots") {
  auto* units = new TGroupBox(this, IDC_MATTER_UNIT_GROUP, "Units");
  units->SetLayoutCell({0, 2, 0, 1, 2});
  micronButton = new TRadioButton(this, IDC_MATTER_MICRON, "micron");
  micronButton->SetLayoutCell({IDC_MATTER_UNIT_GROUP, 0, 0});
  arealButton = new TRadioButton(this, IDC_MATTER_AREAL, "mg/cm2");
  arealButton->SetLayoutCell({IDC_MATTER_UNIT_GROUP, 0, 1});
}

void TURangePlotDlg::SetupWindow() {
  TAngStrPlotDlg::SetupWindow();
  // The dialog starts on mg/cm2 each time it is set up, whatever unit was used before.
  arealButton->SetCheck(BF_CHECKED);
  micronButton->SetCheck(BF_UNCHECKED);
}

void TURangePlotDlg::CmOk() {
  micron_ = micronButton->IsChecked();
  // Replaces the thickness with 10 in the chosen unit, 10 micron or 10 mg/cm2, before the base
  // class handles Ok.
  material_.SetThicknessInUnit(10, micron_ ? kMicron : kMgCm2);
  TAngStrPlotDlg::CmOk();
}
