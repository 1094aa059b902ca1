#pragma once
// TMethodsDlg ("One-dimensional Plot Drawing Methods"): how the curves of a plot window are
// drawn (method, line thickness, symbols, error bars, grids and slit marks), edited on working
// copies that OK gives back; and which single curves of a pane are shown, changed at once.

#include <memory>
#include <vector>

#include "platform/owl/Dialog.h"

class TMyPlot;

inline constexpr int kMethodsDialogResource = 1038;
inline constexpr int kDrawMethods = 7;
inline constexpr int kMaxLineThickness = 9;
// Curve names longer than this are listed cut.
inline constexpr std::size_t kListedCurveNameLength = 48;

enum MethodsDlgIds {
  IDC_METHOD_FIRST = 15200,  // 15200 .. 15206: methods 0 .. 6
  IDC_METHOD_PANE = 15210,
  IDC_METHOD_SLITS = 15211,
  IDC_METHOD_GRIDS = 15212,
  IDC_METHOD_THICKNESS = 15213,
  IDC_METHOD_DRAW_GROUP = 15214,
  IDC_METHOD_CURVE_GROUP = 15215,
  IDC_METHOD_METHOD_GROUP = 15216,
  IDC_METHOD_SYMBOLS = 15220,
  IDC_METHOD_ERRORS = 15221,
  IDC_METHOD_SHOW_CURVE = 15222,
  IDC_METHOD_CURVE = 15223,
};

class TMethodsDlg : public TDialog {
 public:
  // plotWindow: repainted when a curve is shown or hidden; may be null.
  TMethodsDlg(TWindow* parent, int* method, bool* symbols, bool* errors, bool* slits, bool* grids,
              int* lineThickness, TWindow* plotWindow,
              const std::vector<std::unique_ptr<TMyPlot>>& panes, int resourceId = kMethodsDialogResource);

  void SetupWindow() override;
  // Gives the six values back.
  void CmOk() override;

  TComboBox* thicknessList;
  TComboBox* paneList;
  TComboBox* curveList;
  TCheckBox* showCurveBox;
  TCheckBox* symbolsBox;
  TCheckBox* errorsBox;
  TCheckBox* gridsBox;
  TCheckBox* slitsBox;

  int method, lineThickness;
  bool drawSymbols, drawErrors, drawSlits, drawGrids;
  int currentPane = 0, currentCurve = 0;
  bool ready = false;

 private:
  void LoadCurves();
  void UpdateShowSwitch();
  void ShowCurveClicked();
  void SwitchClicked(bool& value);

  int* methodOut_;
  bool *symbolsOut_, *errorsOut_, *slitsOut_, *gridsOut_;
  int* thicknessOut_;
  TWindow* plotWindow_;
  const std::vector<std::unique_ptr<TMyPlot>>& panes_;
};
