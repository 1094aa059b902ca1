#include "dialogs/blocks/optical/DipoleTransportDlg.h"

#include "dialogs/blocks/CellText.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "separator/BlockDipole.h"
#include "separator/LineOptics.h"
#include "separator/TransportListing.h"

namespace {

using K = TControlKind;
constexpr int kCellCharacters = 50;
constexpr const char* kCellFilter = "0-9.+ -";
constexpr const char* kHelpPage = "doc/trans/trans2.pdf#page=15";

const TControlRow kRows[] = {
    {IDC_DT_FRINGE_GROUP, K::kGroupBox, "Fringing fields", {0, 0, 0, 1, 2}},
    {IDC_DT_USE_ENTRANCE, K::kCheckBox, "Use ENTRANCE face of bending magnet in calculations", {IDC_DT_FRINGE_GROUP, 0, 0, 1, 3}},
    {IDC_DT_USE_EXIT, K::kCheckBox, "Use EXIT face of bending magnet in calculations", {IDC_DT_FRINGE_GROUP, 1, 0, 1, 3}},
    {-1, K::kStatic, "16.5", {IDC_DT_FRINGE_GROUP, 2, 0}},
    {IDC_DT_GAP, K::kEdit, "", {IDC_DT_FRINGE_GROUP, 2, 1}, kCellFilter, kCellCharacters},
    {-1, K::kStatic, "g/2  - Vertical half-aperture of bending magnet (cm)", {IDC_DT_FRINGE_GROUP, 2, 2}},
    {-1, K::kStatic, "16.7", {IDC_DT_FRINGE_GROUP, 3, 0}},
    {IDC_DT_K1, K::kEdit, "", {IDC_DT_FRINGE_GROUP, 3, 1}, kCellFilter, kCellCharacters},
    {-1, K::kStatic, "K1 - an integral related to the extent of the fringing field of a bending  magnet",
     {IDC_DT_FRINGE_GROUP, 3, 2}},
    {-1, K::kStatic, "16.8", {IDC_DT_FRINGE_GROUP, 4, 0}},
    {IDC_DT_K2, K::kEdit, "", {IDC_DT_FRINGE_GROUP, 4, 1}, kCellFilter, kCellCharacters},
    {-1, K::kStatic, "K2 - a second integral related to the extent of the fringing field of a bending  magnet",
     {IDC_DT_FRINGE_GROUP, 4, 2}},
    {IDC_DT_ENTRANCE_GROUP, K::kGroupBox, "Entrance face", {0, 1, 0}},
    {-1, K::kStatic, "16.12", {IDC_DT_ENTRANCE_GROUP, 0, 0}},
    {IDC_DT_ENTRANCE_CURVATURE, K::kEdit, "", {IDC_DT_ENTRANCE_GROUP, 0, 1}, kCellFilter, kCellCharacters},
    {-1, K::kStatic, "1/R1 - where R1 is the radius of curvature of the entrance face (1/m)", {IDC_DT_ENTRANCE_GROUP, 0, 2}},
    {-1, K::kStatic, "2.0", {IDC_DT_ENTRANCE_GROUP, 1, 0}},
    {IDC_DT_ENTRANCE_ANGLE, K::kEdit, "", {IDC_DT_ENTRANCE_GROUP, 1, 1}, kCellFilter, kCellCharacters},
    {-1, K::kStatic, "Beta1 - Angle of pole-face rotation (deg)\n(pay attention for angle sign!)", {IDC_DT_ENTRANCE_GROUP, 1, 2}},
    {IDC_DT_EXIT_GROUP, K::kGroupBox, "Exit face", {0, 1, 1}},
    {-1, K::kStatic, "16.13", {IDC_DT_EXIT_GROUP, 0, 0}},
    {IDC_DT_EXIT_CURVATURE, K::kEdit, "", {IDC_DT_EXIT_GROUP, 0, 1}, kCellFilter, kCellCharacters},
    {-1, K::kStatic, "1/R2 - where R2 is the radius of curvature of the exit face (1/m)", {IDC_DT_EXIT_GROUP, 0, 2}},
    {-1, K::kStatic, "2.0", {IDC_DT_EXIT_GROUP, 1, 0}},
    {IDC_DT_EXIT_ANGLE, K::kEdit, "", {IDC_DT_EXIT_GROUP, 1, 1}, kCellFilter, kCellCharacters},
    {-1, K::kStatic, "Beta2 - Angle of pole-face rotation (deg)\n(pay attention for angle sign!)", {IDC_DT_EXIT_GROUP, 1, 2}},
    {IDC_DT_BEND_GROUP, K::kGroupBox, "Bending magnet (type 4: length [m], field [kG], n, beta)", {0, 2, 0, 1, 2}},
    {IDC_DT_CARD, K::kStatic, "", {IDC_DT_BEND_GROUP, 0, 0}},
    {-1, K::kStatic, "n", {IDC_DT_BEND_GROUP, 0, 1}},
    {IDC_DT_N, K::kEdit, "", {IDC_DT_BEND_GROUP, 0, 2}, kCellFilter, kCellCharacters},
    {-1, K::kStatic, "beta", {IDC_DT_BEND_GROUP, 0, 3}},
    {IDC_DT_BETA, K::kEdit, "", {IDC_DT_BEND_GROUP, 0, 4}, kCellFilter, kCellCharacters},
    {IDC_DT_SECOND_ORDER, K::kCheckBox, "Calculate 2nd order\nmatrix elements", {0, 3, 0}},
    {IDC_DT_CALCULATE, K::kGlyphButton, "Calculate Optical matrix", {0, 3, 1}, nullptr, 0, kPictureRetune,
     kPictureRetuneDisabled},
    {win::IDOK, K::kGlyphButton, "Copy These Calculations\nin the Block Matrix", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
    {IDC_DT_HELP, K::kButton, " Help", {}},
};

}  // namespace

TDipoleTransportDlg::TDipoleTransportDlg(TWindow* parent, BLOCK_D& block, int /*resourceId*/)
    : TDialog(parent, block.GetName()),
      block_(block) {
  CreateControls(this, kRows);
  SetCommandHandler(IDC_DT_USE_ENTRANCE, [this] { FacesChanged(); });
  SetCommandHandler(IDC_DT_USE_EXIT, [this] { FacesChanged(); });
  SetCommandHandler(IDC_DT_CALCULATE, [this] { CmCalculate(); });
  SetCommandHandler(IDC_DT_HELP, [] { OpenHelpPage(kHelpPage); });
}

void TDipoleTransportDlg::SetupWindow() {
  TDialog::SetupWindow();
  auto check = [this](int id, bool on) { ControlById<TCheckBox>(id)->SetChecked(on); };
  check(IDC_DT_SECOND_ORDER, block_.GetCalculate2Order() != 0);
  check(IDC_DT_USE_ENTRANCE, block_.GetUseFringeField());
  check(IDC_DT_USE_EXIT, block_.GetUseExitFringeField());
  const std::pair<int, double> cells[] = {
      {IDC_DT_GAP, block_.GetGapVert()},
      {IDC_DT_K1, block_.GetK1()},
      {IDC_DT_K2, block_.GetK2()},
      {IDC_DT_ENTRANCE_CURVATURE, block_.Entrance().curvature},
      {IDC_DT_ENTRANCE_ANGLE, block_.Entrance().angle},
      {IDC_DT_N, block_.GetFieldIndex()},
      {IDC_DT_BETA, block_.GetSecondFieldIndex()},
      {IDC_DT_EXIT_CURVATURE, block_.Exit().curvature},
      {IDC_DT_EXIT_ANGLE, block_.Exit().angle},
  };
  for (const auto& [id, value] : cells) ControlById<TEdit>(id)->SetText(CellNumber("%.4g", value));
  ControlById<TStatic>(IDC_DT_CARD)->SetText(
      DipoleTransportCard(block_.GetRadius(), block_.GetAngle(), block_.GetField()));
  ControlById<TButton>(win::IDOK)->EnableWindow(false);
  FacesChanged();
}

void TDipoleTransportDlg::FacesChanged() {
  const bool entrance = ControlById<TCheckBox>(IDC_DT_USE_ENTRANCE)->IsChecked();
  const bool exit = ControlById<TCheckBox>(IDC_DT_USE_EXIT)->IsChecked();
  block_.SetEdgesUsed(entrance, exit);
  for (int id : {IDC_DT_GAP, IDC_DT_K1, IDC_DT_K2}) ControlById<TEdit>(id)->EnableWindow(entrance || exit);
  for (int id : {IDC_DT_ENTRANCE_CURVATURE, IDC_DT_ENTRANCE_ANGLE}) ControlById<TEdit>(id)->EnableWindow(entrance);
  for (int id : {IDC_DT_EXIT_CURVATURE, IDC_DT_EXIT_ANGLE}) ControlById<TEdit>(id)->EnableWindow(exit);
}

void TDipoleTransportDlg::CellsToBlock() {
  auto cell = [this](int id) { return CellDouble(ControlById<TEdit>(id)->GetText(), kCellCharacters); };
  block_.SetCalculate2Order(ControlById<TCheckBox>(IDC_DT_SECOND_ORDER)->IsChecked() ? 1 : 0);
  block_.SetGapVert(cell(IDC_DT_GAP));
  block_.SetFringeIntegrals(cell(IDC_DT_K1), cell(IDC_DT_K2));
  block_.Entrance() = {cell(IDC_DT_ENTRANCE_CURVATURE), cell(IDC_DT_ENTRANCE_ANGLE)};
  block_.Exit() = {cell(IDC_DT_EXIT_CURVATURE), cell(IDC_DT_EXIT_ANGLE)};
  block_.SetFieldIndex(cell(IDC_DT_N));
  block_.SetSecondFieldIndex(cell(IDC_DT_BETA));
}

void TDipoleTransportDlg::CmCalculate() {
  CellsToBlock();
  ControlById<TButton>(win::IDOK)->EnableWindow(true);
  block_.ComputeDipoleMatrix(block_.GetCalculate2Order());
  OpenTextLinesWindow(this, "Dipole Transport Calculations : " + block_.GetName(),
                 TransportMatrixListing(block_.OwnMatrix(), block_.OwnSecondOrder(), block_.GetCalculate2Order() != 0,
                                        true));
}

void TDipoleTransportDlg::CmOk() {
  if (block_.GetCosyFile()) {
    if (MessageBox("Matrix of this block is already linked to a COSY file. Are you sure you want to break this link "
                   "and continue copy-process?",
                   "Kill link and continue?", win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES)
      return;
    block_.SetCosyFile(nullptr);
  }
  CellsToBlock();
  // The computed matrix stays the block's; the matrices behind it follow.
  RecomputeLineOptics();
  TDialog::CmOk();
}

void TDipoleTransportDlg::CmCancel() {
  // A calculation also switched the second and higher orders: they come back with the matrices.
  lineAtOpening_.PutBack();
  TDialog::CmCancel();
}
