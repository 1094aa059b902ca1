#include "commands/BatchFileDlg.h"

#include <algorithm>
#include <array>

#include "dialogs/options/OptTargetDlg.h"
#include "documents/startup/FileNameTable.h"
#include "physics/Globals.h"
#include "physics/Paths.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/FileDialogs.h"
#include "platform/owl/Pictures.h"
#include "platform/win/MainWindowCommands.h"

namespace {

using K = TControlKind;

const TControlRow kRows[] = {
    {IDC_BATCH_AREA_GROUP, K::kGroupBox, "Nuclei of the rectangle", {0, 0, 0}},
    {-1, K::kStatic, "First corner", {IDC_BATCH_AREA_GROUP, 0, 0}},
    {IDC_BATCH_CORNER1, K::kButton, "", {IDC_BATCH_AREA_GROUP, 0, 1}},
    {-1, K::kStatic, "Second corner", {IDC_BATCH_AREA_GROUP, 1, 0}},
    {IDC_BATCH_CORNER2, K::kButton, "", {IDC_BATCH_AREA_GROUP, 1, 1}},
    {-1, K::kStatic, "Z from", {IDC_BATCH_AREA_GROUP, 2, 0}},
    {IDC_BATCH_MIN_Z, K::kStatic, "", {IDC_BATCH_AREA_GROUP, 2, 1}},
    {-1, K::kStatic, "to", {IDC_BATCH_AREA_GROUP, 2, 2}},
    {IDC_BATCH_MAX_Z, K::kStatic, "", {IDC_BATCH_AREA_GROUP, 2, 3}},
    {-1, K::kStatic, "N from", {IDC_BATCH_AREA_GROUP, 3, 0}},
    {IDC_BATCH_MIN_N, K::kStatic, "", {IDC_BATCH_AREA_GROUP, 3, 1}},
    {-1, K::kStatic, "to", {IDC_BATCH_AREA_GROUP, 3, 2}},
    {IDC_BATCH_MAX_N, K::kStatic, "", {IDC_BATCH_AREA_GROUP, 3, 3}},
    {IDC_BATCH_STEPS_GROUP, K::kGroupBox, "For every nucleus", {0, 1, 0}},
    {IDC_BATCH_OPTIMUM_TARGET, K::kCheckBox, "calculate an optimum target thickness", {IDC_BATCH_STEPS_GROUP, 0, 0}},
    {IDC_BATCH_TARGET_OPTIONS, K::kButton, "Target optimization option", {IDC_BATCH_STEPS_GROUP, 0, 1}},
    {IDC_BATCH_CHARGE_COMBINATION, K::kCheckBox, "calculate a charge state combination\n for the maximum rate",
     {IDC_BATCH_STEPS_GROUP, 1, 0, 1, 2}},
    {IDC_BATCH_WEDGE_ANGLE, K::kCheckBox, "calculate a wedge angle", {IDC_BATCH_STEPS_GROUP, 2, 0, 1, 2}},
    {IDC_BATCH_TUNE, K::kCheckBox, "tune the spectrometer", {IDC_BATCH_STEPS_GROUP, 3, 0, 1, 2}},
    {IDC_BATCH_CALCULATE, K::kCheckBox, "calculate transmission and rate", {IDC_BATCH_STEPS_GROUP, 4, 0, 1, 2}},
    {IDC_BATCH_FILE_GROUP, K::kGroupBox, "Result file", {0, 2, 0}},
    {IDC_BATCH_FILE, K::kStatic, "", {IDC_BATCH_FILE_GROUP, 0, 0}},
    {IDC_BATCH_BROWSE, K::kGlyphButton, "Result file : Browse", {IDC_BATCH_FILE_GROUP, 0, 1}},
    {win::IDOK, K::kGlyphButton, "Calculate", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
};

// The switch fields in the order of their check boxes.
std::array<int*, 5> Switches(BatchSettingsRecord& s) {
  return {&s.optimumTarget, &s.chargeCombination, &s.wedgeAngle, &s.tune, &s.calculate};
}

}  // namespace

TBatchFileDlg::TBatchFileDlg(TWindow* parent, BatchSettingsRecord& settings, int /*resourceId*/)
    : TDialog(parent, "Rate & transmission calculation :  batch mode"),
      settings_(settings),
      edited_(settings),
      corner1_(settings.corner1Z, settings.corner1N),
      corner2_(settings.corner2Z, settings.corner2N) {
  CreateControls(this, kRows);
  fileData_.filter = "Result file (*.txt)|*.txt|";
  fileData_.defaultExtension = "txt";
  SetCommandHandler(IDC_BATCH_CORNER1, [this] { CmFirstCorner(); });
  SetCommandHandler(IDC_BATCH_CORNER2, [this] { CmSecondCorner(); });
  SetCommandHandler(IDC_BATCH_BROWSE, [this] { CmBrowse(); });
  SetCommandHandler(IDC_BATCH_TARGET_OPTIONS, [this] { CmTargetOptions(); });
}

void TBatchFileDlg::SetupWindow() {
  TDialog::SetupWindow();
  const std::array<int*, 5> switches = Switches(edited_);
  for (int i = 0; i < 5; ++i)
    ControlById<TCheckBox>(IDC_BATCH_OPTIMUM_TARGET + i)->SetChecked(*switches[static_cast<std::size_t>(i)] == 1);
  ControlById<TCheckBox>(IDC_BATCH_WEDGE_ANGLE)->EnableWindow(false);
  UpdateView();
}

void TBatchFileDlg::UpdateView() {
  ControlById<TButton>(IDC_BATCH_CORNER1)->SetText(corner1_.GetName(0));
  ControlById<TButton>(IDC_BATCH_CORNER2)->SetText(corner2_.GetName(0));
  edited_.corner1Z = corner1_.GetZ();
  edited_.corner1N = corner1_.GetN();
  edited_.corner2Z = corner2_.GetZ();
  edited_.corner2N = corner2_.GetN();
  const BatchRectangle r = BatchRectangleOf(edited_);
  ControlById<TStatic>(IDC_BATCH_MIN_Z)->SetText(std::to_string(r.zLow));
  ControlById<TStatic>(IDC_BATCH_MIN_N)->SetText(std::to_string(r.nLow));
  ControlById<TStatic>(IDC_BATCH_MAX_Z)->SetText(std::to_string(r.zHigh));
  ControlById<TStatic>(IDC_BATCH_MAX_N)->SetText(std::to_string(r.nHigh));
  ControlById<TStatic>(IDC_BATCH_FILE)->SetText(FileTitle(FileNameText(kSlotBatchResultFile), true));
}

void TBatchFileDlg::ChooseCorner(Celement& corner) {
  RunHidden([&corner] {
    CurrentNucleus.AssignFullyStripped(corner);
    SendMainWindowCommand(kCmChooseCurrentNucleus);
    corner = Celement(CurrentNucleus.GetZ(), CurrentNucleus.GetN());
  });
  UpdateView();
}

void TBatchFileDlg::CmBrowse() {
  const std::string folder = FileNameText(kSlotBatchFolder);
  fileData_.initialFolder = folder;
  fileData_.fileName = FileNameText(kSlotBatchResultFile);
  if (TFileOpenDialog(this, fileData_).Execute() != win::IDOK) return;
  std::string chosen = fileData_.fileName;
  if (!folder.empty()) RemovePathPrefix(chosen, folder);
  SetFileNameText(kSlotBatchResultFile, chosen);
  UpdateView();
}

void TBatchFileDlg::CmTargetOptions() { TOptTargetDlg(this).Execute(); }

void TBatchFileDlg::CmOk() {
  const std::array<int*, 5> switches = Switches(edited_);
  for (int i = 0; i < 5; ++i)
    *switches[static_cast<std::size_t>(i)] = ControlById<TCheckBox>(IDC_BATCH_OPTIMUM_TARGET + i)->IsChecked() ? 1 : 0;
  settings_ = edited_;
  settings_.accepted = 1;
  TDialog::CmOk();
}
