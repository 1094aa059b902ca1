#include "plot/dialogs/RadioChoiceDlgs.h"

namespace {

using K = TControlKind;

constexpr int kWindowGroup = 5825, kContourGroup = 5826;

const TControlRow kProjectionRows[] = {
    {kWindowGroup, K::kGroupBox, "Window projection", {0, 0, 0}},
    {IDC_PROJECTION_WINDOW_X, K::kRadioButton, "X (horizontal)", {kWindowGroup, 0, 0}},
    {IDC_PROJECTION_WINDOW_X + 1, K::kRadioButton, "Y (vertical)", {kWindowGroup, 1, 0}},
    {kContourGroup, K::kGroupBox, "Contour projection", {0, 0, 1}},
    {IDC_PROJECTION_CONTOUR_X, K::kRadioButton, "X (horizontal)", {kContourGroup, 0, 0}},
    {IDC_PROJECTION_CONTOUR_X + 1, K::kRadioButton, "Y (vertical)", {kContourGroup, 1, 0}},
    {win::IDOK, K::kButton, "Ok", {}},
    {win::IDCANCEL, K::kButton, "Quit", {}},
};

const TControlRow kSigmaRows[] = {
    {IDC_SIGMA_FIRST, K::kRadioButton, "1 sigma", {0, 0, 0}},
    {IDC_SIGMA_FIRST + 1, K::kRadioButton, "2 sigmas", {0, 1, 0}},
    {IDC_SIGMA_FIRST + 2, K::kRadioButton, "3 sigmas", {0, 2, 0}},
    {IDC_SIGMA_FIRST + 3, K::kRadioButton, "4 sigmas", {0, 3, 0}},
    {win::IDOK, K::kButton, "Ok", {}},
    {win::IDCANCEL, K::kButton, "Quit", {}},
};

const TControlRow kGammaRows[] = {
    {IDC_GAMMA_FIRST, K::kRadioButton, "Fragments", {0, 0, 0}},
    {IDC_GAMMA_FIRST + 1, K::kRadioButton, "Fragments in coincidence with Isomeric Gamma", {0, 1, 0}},
    {IDC_GAMMA_FIRST + 2, K::kRadioButton, "Fragments  in coincidence with Any Gamma", {0, 2, 0}},
    {win::IDOK, K::kButton, "Ok", {}},
    {win::IDCANCEL, K::kButton, "Quit", {}},
};

}  // namespace

TRadioChoiceDlg::TRadioChoiceDlg(TWindow* parent, const char* caption, int* value, int offset,
                                 std::span<const TControlRow> rows, int firstId)
    : TDialog(parent, caption), index(*value - offset), value_(value), offset_(offset), firstId_(firstId) {
  CreateControls(this, rows);
  for (const TControlRow& row : rows) {
    if (row.kind != K::kRadioButton) continue;
    radios.push_back(ControlById<TRadioButton>(row.id));
    SetCommandHandler(row.id, [this, id = row.id] { RadioClicked(id); });
  }
}

void TRadioChoiceDlg::SetupWindow() {
  TDialog::SetupWindow();
  for (TRadioButton* radio : radios) radio->SetCheck(BF_UNCHECKED);
  if (index >= 0 && index < static_cast<int>(radios.size())) radios[index]->SetCheck(BF_CHECKED);
  AdjustControls();
  ready = true;
}

void TRadioChoiceDlg::RadioClicked(int id) {
  if (!ready) return;
  index = id - firstId_;
  // Radio buttons in separate group boxes still make one choice.
  for (TRadioButton* radio : radios)
    if (radio->GetId() != id) radio->SetCheck(BF_UNCHECKED);
}

void TRadioChoiceDlg::CmOk() {
  *value_ = index + offset_;
  CloseWindow(win::IDOK);
}

TProjectionDlg::TProjectionDlg(TWindow* parent, int* value, bool contourAvailable, int)
    : TRadioChoiceDlg(parent, "Projection", value, 0, kProjectionRows, IDC_PROJECTION_WINDOW_X),
      contourAvailable_(contourAvailable) {}

void TProjectionDlg::AdjustControls() {
  if (contourAvailable_) return;
  radios[2]->EnableWindow(false);
  radios[3]->EnableWindow(false);
}

TSigmaDlg::TSigmaDlg(TWindow* parent, int* value, int)
    : TRadioChoiceDlg(parent, "Ellipse width", value, 1, kSigmaRows, IDC_SIGMA_FIRST) {}

TGammaPlotDlg::TGammaPlotDlg(TWindow* parent, int* value, int)
    : TRadioChoiceDlg(parent, "Fragment/Isomer", value, 0, kGammaRows, IDC_GAMMA_FIRST) {}
