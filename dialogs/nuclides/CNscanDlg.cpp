#include "dialogs/nuclides/CNscanDlg.h"

#include <algorithm>

#include "dialogs/nuclides/ParameterCells.h"
#include "documents/setup/SetupDocument.h"
#include "physics/Globals.h"

namespace {

// Frame ids apart from those of OK (1) and Cancel (2), which the dialog adds under them.
constexpr int kRangeGroup = 7178;
constexpr int kAreaGroup = 7179;

}  // namespace

TCNscanDlg::TCNscanDlg(TWindow* parent, Creglage* nucleus, int kind, int* result, double* brhoMin,
                       double* brhoMax, int* area, int resource)
    : TCN2Dlg(parent, nucleus, "Brho scanning", kind, result, resource),
      brhoMin(brhoMin),
      brhoMax(brhoMax),
      corner1(area[kCorner1Z], area[kCorner1N], area[kCorner1Z]),
      corner2(area[kCorner2Z], area[kCorner2N], area[kCorner2Z]),
      area(area) {
  std::copy(area, area + areaWords.size(), areaWords.begin());
  (new TGroupBox(this, kRangeGroup, "Scanning region for Brho"))->SetLayoutCell({0, 0, 1});
  AddRangeCell(this, kRangeGroup, 0, IDC_SCAN_MIN, "Brho min =", "Tm");
  AddRangeCell(this, kRangeGroup, 1, IDC_SCAN_MAX, "Brho max =", "Tm");
  backgroundCheck = new TCheckBox(this, IDC_SCAN_BACKGROUND, "Calculate a background rate");
  backgroundCheck->SetLayoutCell({0, 2, 0, 1, 2});
  (new TGroupBox(this, kAreaGroup, "Choose the isotope rectangle to calculate background"))
      ->SetLayoutCell({0, 3, 0, 1, 2});
  (new TStatic(this, -1, "min Z"))->SetLayoutCell({kAreaGroup, 0, 1});
  (new TStatic(this, -1, "min N"))->SetLayoutCell({kAreaGroup, 0, 2});
  (new TStatic(this, -1, "max Z"))->SetLayoutCell({kAreaGroup, 0, 3});
  (new TStatic(this, -1, "max N"))->SetLayoutCell({kAreaGroup, 0, 4});
  (new TButton(this, IDC_SCAN_CORNER1, "first corner =>"))->SetLayoutCell({kAreaGroup, 1, 0});
  (new TButton(this, IDC_SCAN_CORNER2, "second corner =>"))->SetLayoutCell({kAreaGroup, 2, 0});
  for (int k = 0; k < 4; ++k) (new TStatic(this, IDC_SCAN_MIN_Z + k, ""))->SetLayoutCell({kAreaGroup, 1, k + 1});
  primaryCheck = new TCheckBox(this, IDC_SCAN_PRIMARY,
                               "Calculate the primary beam transmission if the primary beam is out of the rectangle");
  primaryCheck->SetLayoutCell({0, 4, 0, 1, 2});
  SetCommandHandler(IDC_SCAN_CORNER1, [this] { CmChooseCorner(0); });
  SetCommandHandler(IDC_SCAN_CORNER2, [this] { CmChooseCorner(1); });
  SetCommandHandler(IDC_SCAN_BACKGROUND, [this] { EnableBackground(); });
}

void TCNscanDlg::SetupWindow() {
  TCN2Dlg::SetupWindow();
  ControlById<TEdit>(IDC_SCAN_MIN)->SetText(ParameterText(*brhoMin));
  ControlById<TEdit>(IDC_SCAN_MAX)->SetText(ParameterText(*brhoMax));
  backgroundCheck->SetChecked(areaWords[kBackgroundSwitch] > 0);
  primaryCheck->SetChecked(areaWords[kPrimaryBeamSwitch] > 0);
  ready = true;
  ShowCorners();
  EnableBackground();
}

void TCNscanDlg::ShowCorners() {
  if (!ready) return;
  ControlById<TButton>(IDC_SCAN_CORNER1)->SetText(corner1.GetName(0));
  ControlById<TButton>(IDC_SCAN_CORNER2)->SetText(corner2.GetName(0));
  areaWords[kCorner1Z] = corner1.GetZ();
  areaWords[kCorner1N] = corner1.GetN();
  areaWords[kCorner2Z] = corner2.GetZ();
  areaWords[kCorner2N] = corner2.GetN();
  bounds = {std::min(corner1.GetZ(), corner2.GetZ()), std::min(corner1.GetN(), corner2.GetN()),
            std::max(corner1.GetZ(), corner2.GetZ()), std::max(corner1.GetN(), corner2.GetN())};
  for (int k = 0; k < 4; ++k)
    ControlById<TStatic>(IDC_SCAN_MIN_Z + k)->SetText(std::to_string(bounds[static_cast<std::size_t>(k)]));
}

void TCNscanDlg::EnableBackground() {
  if (!ready) return;
  const bool on = backgroundCheck->IsChecked();
  areaWords[kBackgroundSwitch] = on ? 1 : 0;
  for (int id : {IDC_SCAN_CORNER1, IDC_SCAN_CORNER2, IDC_SCAN_PRIMARY}) GetControl(id)->EnableWindow(on);
}

void TCNscanDlg::CmChooseCorner(int k) {
  Celement& corner = k == 0 ? corner1 : corner2;
  const Creglage current = CurrentNucleus;
  Show(false);
  CurrentNucleus.AssignFullyStripped(corner);
  Celement chosen = CurrentNucleus;
  TCNSDlg picker(this, &chosen, "Choose nucleus", kNucleusKindNoChart, nullptr, false, kChooseNucleusResource);
  if (picker.Execute() == win::IDOK) {
    corner.Assign(chosen);
    ShowCorners();
  }
  // The corner is no choice of the current nucleus: that stays until this dialog's own OK.
  CurrentNucleus.Assign(current);
  Show(true);
  SetFocus();
}

void TCNscanDlg::CmOk() {
  if (!AcceptNucleus()) return;
  *brhoMin = ReadParameterCell(*ControlById<TEdit>(IDC_SCAN_MIN));
  *brhoMax = ReadParameterCell(*ControlById<TEdit>(IDC_SCAN_MAX));
  areaWords[kPrimaryBeamSwitch] = primaryCheck->IsChecked() ? 1 : 0;
  std::copy(areaWords.begin(), areaWords.end(), area);
  if (areaWords[kBackgroundSwitch] > 0) {
    SetupDocument.highestCorner.Set(bounds[2], bounds[3], bounds[2]);
    SetupDocument.lowestCorner.Set(bounds[0], bounds[1], bounds[0]);
  }
  Destroy(win::IDOK);
}
