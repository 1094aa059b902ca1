#pragma once
// The plot-choice dialog family of the plots over regions of the chart of nuclides. Each level
// adds questions to the one before:
//   TPlotCS0Dlg    the plot type (which family of nuclides makes a chain) and the axis;
//   TPlotCS1Dlg    the value of the constant quantity;
//   TPlotCS2Dlg    a range of values, the parity of the chains, the dimension, the "NZ chart";
//   TPlotCSnewDlg  the calculation method ("User CS file", "All methods").
// The dialogs write the caller's CSPlotChoice and CSPlotRequest and remember the confirmed
// answers in CSPlotMemory (plot/chains/PlotChoice.h); the constructors load the remembered
// answers into the caller's records. Handlers of the controls do nothing while the dialog sets
// controls itself (the ready flag is clear).

#include <array>
#include <string>
#include <vector>

#include "platform/owl/Dialog.h"
#include "plot/chains/PlotChoice.h"

// Resources of the family and the dialogs derived from it.
enum PlotCSResource {
  kPlotCSResource = 18823,            // cross sections of fragmentation, convolution, transmission
  kFusionPlotResource = 18824,
  kFissionPlotResource = 18826,
  kFissionFragmentPlotResource = 18827,
  kAbrasionFissionPlotResource = 18828,
  kAbrasionFissionFragmentPlotResource = 18829,
  kFusFissionPlotResource = 18830,
  kFusFissionFragmentPlotResource = 18831,
};

// Whether a resource offers the nine plot types (else the five chain types).
bool HasSummaryPlotTypes(int resourceId);
// Whether a resource is a fission-fragment layout (types 6..8 read "<TKE>; ...").
bool IsFissionFragmentResource(int resourceId);

enum PlotCSDlgIds {
  IDC_PLOTCS_TYPE_GROUP = 7052,
  IDC_PLOTCS_TYPE0 = 7053,          // .. 7061: plot types 0..8
  IDC_PLOTCS_AXIS_GROUP = 7140,
  IDC_PLOTCS_AXIS0 = 7141,          // .. 7145: Z, A, N, N-Z, N-2Z
  IDC_PLOTCS_NZ_CHART = 7148,
  IDC_PLOTCS_LOWER = 7150,
  IDC_PLOTCS_LOWER_LABEL = 7151,
  IDC_PLOTCS_UPPER = 7157,
  IDC_PLOTCS_UPPER_LABEL = 7158,
  IDC_PLOTCS_METHOD_LIST = 7162,
  IDC_PLOTCS_PARITY_GROUP = 7190,
  IDC_PLOTCS_PARITY0 = 7191,        // .. 7193: all, odd, even
  IDC_PLOTCS_DIMENSION_GROUP = 3660,
  IDC_PLOTCS_ONE_DIMENSION = 3661,
  IDC_PLOTCS_TWO_DIMENSIONS = 3662,
  IDC_PLOTCS_RANGE_GROUP = 17150,   // frame of the value edits (no control of its own)
  IDC_PLOTCS_METHOD_LABEL = 17162,
};

// Layout columns of the family; derived dialogs put their groups at kPlotCSExtraColumn and
// beyond, and rows below kPlotCSFirstFreeRow.
inline constexpr int kPlotCSExtraColumn = 2;
inline constexpr int kPlotCSFirstFreeRow = 5;

class TPlotCS0Dlg : public TDialog {
 public:
  TPlotCS0Dlg(TWindow* parent, CSPlotChoice& choice, int resourceId);

  void SetupWindow() override;
  // OK of a dialog whose levels bind no confirmation: remembers type and axis.
  void CmOk() override;
  // Takes the checked type and makes the axis buttons follow it.
  virtual void PlotTypeChanged();

  int ResourceId() const { return resourceId_; }
  // The index of the checked button of a group; -1 when none is checked.
  static int CheckedIndex(const std::vector<TRadioButton*>& buttons);

  bool ready = false;
  TGroupBox* typeGroup;
  std::vector<TRadioButton*> typeButtons;  // 9 or 5
  TGroupBox* axisGroup;
  std::vector<TRadioButton*> axisButtons;  // 5

 protected:
  // Checks button `index` of a group and unchecks the others (the ready flag clear meanwhile).
  void CheckOnly(const std::vector<TRadioButton*>& buttons, int index);

  CSPlotChoice& choice_;

 private:
  int resourceId_;
};

class TPlotCS1Dlg : public TPlotCS0Dlg {
 public:
  // derived: a dialog of the family constructs this level (false when it is run itself).
  TPlotCS1Dlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request, bool derived, int resourceId);

  void SetupWindow() override;
  void PlotTypeChanged() override;
  virtual void LowerChanged();
  virtual void UpdateLabels();
  virtual void SetValidators();

  TGroupBox* rangeGroup;
  TStatic* lowerLabel;
  TEdit* lowerEdit;

 protected:
  // The edit as a whole number; 0 while it holds none (the user is typing).
  static int EditValue(const TEdit* edit);
  // Writes a number into an edit without notifying the handlers.
  void WriteEdit(TEdit* edit, int value);

  CSPlotRequest& request_;
  bool derived_;
};

class TPlotCS2Dlg : public TPlotCS1Dlg {
 public:
  TPlotCS2Dlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request, int resourceId);

  void SetupWindow() override;
  void CmOk() override { ConfirmChoice(); }
  void LowerChanged() override;
  virtual void UpperChanged();
  void UpdateLabels() override;
  void SetValidators() override;
  virtual void ParityChanged();
  virtual void DimensionChanged();
  // Refuses an upper value below the lower one; otherwise remembers the answers and closes
  // with OK.
  virtual void ConfirmChoice();
  // The chart of nuclides: isotones 0 to 200 along Z, all parities, two dimensions.
  virtual void NZChartPreset();

  TStatic* upperLabel;
  TEdit* upperEdit;
  TGroupBox* parityGroup;
  std::vector<TRadioButton*> parityButtons;  // all, odd, even
  TGroupBox* dimensionGroup;
  std::vector<TRadioButton*> dimensionButtons;  // one, two
  TButton* chartButton;
};

class TPlotCSnewDlg : public TPlotCS2Dlg {
 public:
  // kind: the method list, kFragmentationMethods, kFusionResidueMethods, any other value one
  // blank entry (callers pass the production mechanism code).
  TPlotCSnewDlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request, int kind, int resourceId);

  void SetupWindow() override;
  // In hidden plot mode the dialog confirms its remembered answers at once and is not shown.
  int Execute() override;
  void PlotTypeChanged() override;
  void LowerChanged() override;
  void UpperChanged() override;
  void DimensionChanged() override;
  void ConfirmChoice() override;

  int Kind() const { return kind_; }
  // Selects a list entry and makes it the request's method.
  void SelectMethod(int index);
  int LastMethod() const { return methodList->GetCount() - 1; }

  TStatic* methodLabel;
  TComboBox* methodList;

 private:
  // The list follows the range: the last entry ("All methods") for a single chain, the kind's
  // default method when several chains were about to get it.
  void FollowRange();

  int kind_;
};
