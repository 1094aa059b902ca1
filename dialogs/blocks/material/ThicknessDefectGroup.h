#pragma once
// The thickness-defect group that the defect and detector calibration dialogs share: the
// thickness error of a layer, relative in per cent or absolute in micron. Each mode keeps its
// own value; the radio chooses the one in use. The layer changes live; Restore puts back the
// mode and value it had when the group was made.

#include <string>

#include "physics/Ctarget.h"
#include "platform/owl/Dialog.h"

enum ThicknessDefectIds {
  IDC_DEFECT_GROUP = 13633,
  IDC_DEFECT_PERCENT_RADIO = 13634,
  IDC_DEFECT_MICRON_RADIO = 13635,
  IDC_DEFECT_MICRON = 13636,
  IDC_DEFECT_PERCENT = 13637,
};

class ThicknessDefectGroup {
 public:
  // Declares the controls in the dialog's grid at the row given; valueFormat is the printf
  // format of both edits.
  ThicknessDefectGroup(TDialog& dialog, Ctarget& layer, int gridRow, const char* valueFormat,
                       const char* caption = "Thickness defect");

  // Fills the edits and the radios, then takes changes.
  void Setup();
  // Both edits again from the layer (after its errors were recomputed).
  void Refill();
  void Restore();

  TRadioButton* percentRadio;
  TRadioButton* micronRadio;
  TEdit* percentEdit;
  TEdit* micronEdit;

 private:
  void RadioClicked();
  void ValueEdited(int mode);
  void Show(TEdit* edit, int mode);

  Ctarget& layer_;
  const char* valueFormat_;
  int savedMode_;
  double savedValue_;
  bool ready_ = false;
};
