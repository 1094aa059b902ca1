#pragma once
// TCSDlg: the user cross sections of one nucleus beside the models. For the nucleus of its
// cells and the reaction chosen in its list it shows the cross section [mb] each applicable
// model gives, the value stored in the user cross-section list (UserCrossSectionList) and the
// counts of stored rows; the user enters an integral value, opens the differential
// cross-section editor of the two-body reaction, or deletes the current or every value. Every
// change goes to the list at once and is told to the main window.
//
// While the dialog exists CrossSectionDialogOpen is 1 and the abrasion-ablation route asks for
// its lowest Z at most once (AbrasionRange.LastZMode 2; 0 for the ISOL method).

#include "dialogs/nuclides/CNSDlg.h"

inline constexpr int kCrossSectionDialogResource = 1017;

enum CrossSectionDialogIds : int {
  IDC_CS_REACTION_TEXT = 679,
  IDC_CS_REACTION = 683,
  IDC_CS_FIRST_MODEL_TEXT = 5670,   // 5670 .. 5674
  IDC_CS_FIRST_MODEL_VALUE = 5660,  // 5660 .. 5664
  IDC_CS_FIRST_MODEL_UNIT = 5680,   // 5680 .. 5684
  IDC_CS_COUNT_ALL = 1678,          // 1678 .. 1680: all, integral, differential rows
  IDC_CS_COUNT_REACTION = 1681,     // 1681 .. 1683: the same for the selected reaction
  IDC_CS_VALUE = 677,
  IDC_CS_VALUE_UNIT = 5688,
  IDC_CS_INPUT_INTEGRAL = 675,
  IDC_CS_INPUT_DIFFERENTIAL = 676,
  IDC_CS_DIFFERENTIAL_TEXT = 678,
  IDC_CS_DELETE_CURRENT = 681,
  IDC_CS_DELETE_ALL = 682,
  IDC_CS_PREFERENCE = 680,
};
inline constexpr int kCrossSectionModelRows = 5;

class TCSDlg : public TCNSDlg {
 public:
  TCSDlg(TWindow* parent, Celement* nucleus, int resource = kCrossSectionDialogResource);
  ~TCSDlg() override;

  void SetupWindow() override;
  void CmOk() override {}  // Enter in a cell does not close the dialog
  void CmCancel() override;
  void Destroy(int returnValue) override;
  void NucleusAccepted() override { ShowModelCrossSections(); }

  void UpdateModelRows();
  void ShowModelCrossSections();
  void ShowStoredValues();
  void CmInputIntegral();
  void CmInputDifferential();
  void CmDeleteCurrent();
  void CmDeleteAll();
  void CbnReactionChanged();

  int GetReaction() const { return reaction_; }
  int GetModelRowCount() const { return modelRows_; }

 private:
  void NotifyMainWindow();

  int reaction_ = 0;
  int modelRows_ = 0;
  int result_ = 0;
  bool setUp_ = false;
};
