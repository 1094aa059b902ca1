#pragma once
// TDebugPlotDlg ("Debug plot mode"): the abscissa of the debug distribution views of a block
// (momentum, energy, X, Y, the two angles, or the fission view for fission-like mechanisms),
// the class of the target's distribution set shown ("Current" or "Previous"), and whether the
// view of the momentum and position half-widths follows. The choices live for the whole run.

#include "platform/owl/Dialog.h"

inline constexpr int kDebugPlotDialogResource = 18760;

enum DebugPlotDlgIds {
  IDC_DEBUG_ABSCISSA_FIRST = 18761,  // 18761..18767: abscissa 0..6
  IDC_DEBUG_CLASS_CURRENT = 18771,
  IDC_DEBUG_CLASS_PREVIOUS = 18772,
  IDC_DEBUG_GENERATE_DELTA = 18773,
};

inline constexpr int kDebugAbscissaCount = 7;
inline constexpr int kDebugFissionAbscissa = 6;
enum DebugClass { kDebugClassCurrent = 0, kDebugClassPrevious = 1 };

struct DebugPlotChoiceRecord {
  int abscissa = 0;
  int debugClass = kDebugClassCurrent;
  bool generateDelta = false;
};
// Kept from one use to the next (reset by tests).
inline DebugPlotChoiceRecord DebugPlotChoice;

class TDebugPlotDlg : public TDialog {
 public:
  TDebugPlotDlg(TWindow* parent, int* abscissa, int* debugClass, int resourceId = kDebugPlotDialogResource);
  void SetupWindow() override;
  // The fission abscissa with the "Previous" class is refused: the dialog stays open.
  void CmOk() override;

  TRadioButton* AbscissaButton(int abscissa) const;

  TRadioButton* classCurrent;
  TRadioButton* classPrevious;
  TCheckBox* generateDelta;

 private:
  bool FissionLike() const;
  int CheckedAbscissa() const;

  int* abscissa_;
  int* debugClass_;
};
