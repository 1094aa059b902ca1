#include "dialogs/blocks/material/ThicknessDefectGroup.h"

#include "dialogs/blocks/CellText.h"
#include "platform/owl/ControlTable.h"

namespace {

constexpr std::size_t kCharacters = 12;

}  // namespace

ThicknessDefectGroup::ThicknessDefectGroup(TDialog& dialog, Ctarget& layer, int gridRow, const char* valueFormat,
                                           const char* caption)
    : layer_(layer),
      valueFormat_(valueFormat),
      savedMode_(layer.GetErrorMode()),
      savedValue_(layer.GetThicknessError()) {
  using K = TControlKind;
  const TControlRow rows[] = {
      {IDC_DEFECT_GROUP, K::kGroupBox, caption, {0, gridRow, 0, 1, 4}},
      {IDC_DEFECT_PERCENT_RADIO, K::kRadioButton, "%", {IDC_DEFECT_GROUP, 0, 0}},
      {IDC_DEFECT_PERCENT, K::kEdit, "", {IDC_DEFECT_GROUP, 0, 1}, "0-9.", kCharacters},
      {IDC_DEFECT_MICRON_RADIO, K::kRadioButton, "micron", {IDC_DEFECT_GROUP, 1, 0}},
      {IDC_DEFECT_MICRON, K::kEdit, "", {IDC_DEFECT_GROUP, 1, 1}, "0-9.", kCharacters},
  };
  CreateControls(&dialog, rows);
  percentRadio = dialog.ControlById<TRadioButton>(IDC_DEFECT_PERCENT_RADIO);
  micronRadio = dialog.ControlById<TRadioButton>(IDC_DEFECT_MICRON_RADIO);
  percentEdit = dialog.ControlById<TEdit>(IDC_DEFECT_PERCENT);
  micronEdit = dialog.ControlById<TEdit>(IDC_DEFECT_MICRON);
  dialog.SetCommandHandler(IDC_DEFECT_PERCENT_RADIO, [this] { RadioClicked(); });
  dialog.SetCommandHandler(IDC_DEFECT_MICRON_RADIO, [this] { RadioClicked(); });
  dialog.SetChangeHandler(IDC_DEFECT_PERCENT, [this] { ValueEdited(0); });
  dialog.SetChangeHandler(IDC_DEFECT_MICRON, [this] { ValueEdited(1); });
}

void ThicknessDefectGroup::Show(TEdit* edit, int mode) {
  const bool wasReady = ready_;
  ready_ = false;
  edit->SetText(CellNumber(valueFormat_, layer_.GetErrorValue(mode)));
  ready_ = wasReady;
}

void ThicknessDefectGroup::Refill() {
  Show(percentEdit, 0);
  Show(micronEdit, 1);
}

void ThicknessDefectGroup::Setup() {
  Refill();
  const bool absolute = layer_.GetErrorMode() == 1;
  micronRadio->SetChecked(absolute);
  percentRadio->SetChecked(!absolute);
  percentEdit->SetReadOnly(absolute);
  micronEdit->SetReadOnly(!absolute);
  ready_ = true;
}

void ThicknessDefectGroup::RadioClicked() {
  if (!ready_) return;
  const int mode = percentRadio->IsChecked() ? 0 : 1;
  percentEdit->SetReadOnly(mode == 1);
  micronEdit->SetReadOnly(mode == 0);
  // The mode's own value comes into use, and the errors of every unit with it.
  layer_.SetThicknessError(layer_.GetErrorValue(mode), mode);
}

void ThicknessDefectGroup::ValueEdited(int mode) {
  if (!ready_ || layer_.GetErrorMode() != mode) return;
  TEdit* edit = mode == 0 ? percentEdit : micronEdit;
  layer_.SetThicknessError(CellDouble(edit->GetText(), kCharacters), mode);
  Show(mode == 0 ? micronEdit : percentEdit, 1 - mode);
}

void ThicknessDefectGroup::Restore() { layer_.SetThicknessError(savedValue_, savedMode_); }
