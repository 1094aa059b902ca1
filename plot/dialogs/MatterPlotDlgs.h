#pragma once
// The dialogs of the matter plots: the ion and the material (each changed through its own
// editor) and, for the range, stopping-power and equilibrium-thickness plots, the length unit.
// Both work on the command's copies of the ion and the material.

#include "platform/owl/Dialog.h"

class Celement;
class Compound;

enum MatterPlotDlgIds {
  IDC_MATTER_PROJECTILE = 18401,
  IDC_MATTER_MATERIAL = 18402,
  IDC_MATTER_ION_NAME = 18403,
  IDC_MATTER_MATERIAL_NAME = 18404,
  IDC_MATTER_MICRON = 18405,
  IDC_MATTER_AREAL = 18406,
  IDC_MATTER_UNIT_GROUP = 18407,
};

class TAngStrPlotDlg : public TDialog {
 public:
  TAngStrPlotDlg(TWindow* parent, Celement& ion, Compound& material, const std::string& caption = "Angular Straggling Plot");

  void SetupWindow() override;

  TStatic* ionName;
  TStatic* materialName;

 protected:
  void ShowNames();

  Celement& ion_;
  Compound& material_;
};

class TURangePlotDlg : public TAngStrPlotDlg {
 public:
  TURangePlotDlg(TWindow* parent, Celement& ion, Compound& material);

  void SetupWindow() override;
  // Gives the material a thickness of 10 in the chosen unit, which becomes its unit.
  void CmOk() override;

  bool Micron() const { return micron_; }

  TRadioButton* micronButton;
  TRadioButton* arealButton;

 private:
  bool micron_ = false;
};
