#include "dialogs/blocks/optical/RotateDlg.h"

#include <string>

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/optical/BlockOptionDlg.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "separator/BlockRotate.h"
#include "separator/editing/GeometricBlockEditing.h"

namespace {

using K = TControlKind;
// The main window resets the fragment's charge stages and the sections, then recalculates.
constexpr int kCmResetFragmentCommand = 18877;
constexpr const char* kHelpPage = "6_1/orso++_6.pdf#page=13";

const TControlRow kRows[] = {
    {-1, K::kStatic, "Angle", {0, 0, 0}},
    {IDC_ROTATE_ANGLE, K::kComboBox, "", {0, 0, 1}},
    {-1, K::kStatic, "degrees", {0, 0, 2}},
    {IDC_ROTATE_GENERAL, K::kGlyphButton, "&General setting of block", {0, 1, 0, 1, 3}, nullptr, 0, kPictureBlockSettings},
    {IDC_ROTATE_OPTICAL_MATRIX, K::kGlyphButton, "&Optical matrix", {0, 2, 0, 1, 3}, nullptr, 0, kPictureBlockTypes + 8},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
    {IDC_ROTATE_HELP, K::kButton, "Help", {}},
};

}  // namespace

TRotateDlg::TRotateDlg(TWindow* parent, BLOCK_Rotate& block, int /*resourceId*/)
    : TDialog(parent, block.GetName()), block_(block) {
  CreateControls(this, kRows);
  SetCommandHandler(IDC_ROTATE_GENERAL, [this] { CmGeneralSettings(); });
  SetCommandHandler(IDC_ROTATE_OPTICAL_MATRIX, [this] { CmOpticalMatrix(); });
  SetCommandHandler(IDC_ROTATE_HELP, [] { OpenHelpPage(kHelpPage); });
}

void TRotateDlg::SetupWindow() {
  TDialog::SetupWindow();
  auto* angles = ControlById<TComboBox>(IDC_ROTATE_ANGLE);
  for (int angle : kRotationAngles) angles->AddString(std::to_string(angle));
  angles->SetSelIndex(RotationAngleEntry(block_.GetAngle()));
}

double TRotateDlg::SelectedAngle() const {
  const int entry = ControlById<TComboBox>(IDC_ROTATE_ANGLE)->GetSelIndex();
  return kRotationAngles[static_cast<std::size_t>(entry < 0 ? 0 : entry)];
}

void TRotateDlg::CmOk() {
  const double angle = SelectedAngle();
  TDialog::CmOk();
  // The same angle again leaves the block and its matrix as they are.
  if (angle != block_.GetAngle()) block_.SetAngle(angle);
  if (!lineAtOpening_.Changed()) return;
  SendMainWindowCommand(kCmResetFragmentCommand);
  SendMainWindowCommand(kCmSetupViewChanged);
}

void TRotateDlg::CmCancel() {
  lineAtOpening_.PutBack();
  TDialog::CmCancel();
}

void TRotateDlg::CmGeneralSettings() {
  if (TBlockOptionDlg(this, block_).Execute() == win::IDOK) SetCaption(block_.GetName());
}

void TRotateDlg::CmOpticalMatrix() {
  // The matrix shown is that of the angle chosen now.
  if (SelectedAngle() != block_.GetAngle()) block_.SetAngle(SelectedAngle());
  OpenSharedBlockDialog(SharedBlockDialog::kBlockOpticalMatrix, BlockRequest(this, &block_));
}
