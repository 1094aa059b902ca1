#pragma once
// TChoicePlotDlg ("Choose a number of plot"): on which pane of a window with several panes a
// command works, chosen in the pane list or with one of six numbered buttons (the buttons of
// hidden panes are hidden). TSetAxisDlg ("Change axis scales") edits the shown x and y ranges
// of a pane chosen the same way.

#include <array>
#include <memory>
#include <vector>

#include "platform/owl/Dialog.h"

class TMyPlot;

inline constexpr int kChoicePlotDialogResource = 1047;
inline constexpr int kSetAxisDialogResource = 1043;

enum ChoicePlotDlgIds {
  IDC_AXIS_X_MIN = 18711,
  IDC_AXIS_X_MAX = 18712,
  IDC_AXIS_Y_MIN = 18713,
  IDC_AXIS_Y_MAX = 18714,
  IDC_PANE_LIST = 18715,
  IDC_PANE_ORDER_GROUP = 18720,
  IDC_PANE_BUTTON_FIRST = 18731,  // 18731 18732 18733 over 18734 18735 18736
};

using PaneList = std::vector<std::unique_ptr<TMyPlot>>;

class TChoicePlotDlg : public TDialog {
 public:
  static constexpr int kButtons = 6;

  // result: receives the chosen pane index (0-based); may be null.
  TChoicePlotDlg(TWindow* parent, const PaneList& panes, int* result,
                 int resourceId = kChoicePlotDialogResource);

  void SetupWindow() override;
  void CmOk() override;
  // A numbered button: its caption gives the pane.
  virtual void ChooseByButton(int id);

  TComboBox* paneList;
  std::array<int, kButtons> buttonIds;  // in caption order "1" to "6"

 protected:
  // The pane number on the caption of a button.
  int ButtonNumber(int id) const;

  const PaneList& panes_;
  int* result_;
  bool chosenByButton_ = false;
};

class TSetAxisDlg : public TChoicePlotDlg {
 public:
  TSetAxisDlg(TWindow* parent, const PaneList& panes, int resourceId = kSetAxisDialogResource);

  void SetupWindow() override;
  // Sets the typed ranges on the pane shown (the y limits in order), then closes with OK.
  void CmOk() override;
  void ChooseByButton(int id) override;
  // Shows the shown ranges of pane i (powers of ten on logarithmic axes).
  void LoadPane(int i);

  TEdit* xMinEdit;
  TEdit* xMaxEdit;
  TEdit* yMinEdit;
  TEdit* yMaxEdit;
  int currentPane = 0;

 private:
  void PaneListChanged();

  bool reloadEnabled_ = false;
};
