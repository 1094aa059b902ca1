#pragma once
// Small option dialogs of plots: TEditPeakDlg ("Edit 2d-peak characteristics") edits the name
// and the "Available" flag of one peak; TTableOfNuclidesOptDlg ("TOI background options") the
// background switch of the chart panes and the program-wide background colour;
// TPlotLinLogDlg ("Lin/Log switch") the linear or logarithmic x and y axes of a pane;
// TMatrixEnvelopeDlg ("Envelope of First order matrix elements") the choices of the
// first-order matrix-element plot. OK takes the controls; Cancel ("Quit") changes nothing.

#include "platform/owl/ColorControl.h"
#include "platform/owl/Dialog.h"

struct PanePeak;
class TMyPlot;

inline constexpr int kEditPeakDialogResource = 11300;
inline constexpr int kChartOptionsDialogResource = 11303;
inline constexpr int kMatrixEnvelopeDialogResource = 11307;
inline constexpr int kPlotLinLogDialogResource = 11308;
// A peak name keeps at most this many characters.
inline constexpr std::size_t kPeakNameLength = 39;

enum PlotOptionDlgIds {
  IDC_PEAK_NUMBER = 11310,
  IDC_PEAK_AVAILABLE = 11311,
  IDC_PEAK_NAME = 11312,
  IDC_CHART_COLOUR = 11350,
  IDC_CHART_BACKGROUND = 11351,
  IDC_LINLOG_X_LOG = 7903,
  IDC_LINLOG_X_LIN = 7904,
  IDC_LINLOG_Y_LOG = 7905,
  IDC_LINLOG_Y_LIN = 7906,
  IDC_LINLOG_X_GROUP = 7913,
  IDC_LINLOG_Y_GROUP = 7915,
  IDC_ENVELOPE_COMPONENTS = 15500,  // group; radios 15501 .. 15503
  IDC_ENVELOPE_L_ROW = 15504,
  IDC_ENVELOPE_MATRICES = 15508,    // group; radios 15509 .. 15511
  IDC_ENVELOPE_DIMENSION = 15515,   // group; radios 15516, 15517
  IDC_ENVELOPE_PLOT = 15520,
  IDC_ENVELOPE_ELEMENTS = 15525,    // group; radios 15526 .. 15528
  IDC_ENVELOPE_MAKE_DEFAULT = 10519,
};

class TEditPeakDlg : public TDialog {
 public:
  TEditPeakDlg(TWindow* parent, PanePeak& peak, int resourceId = kEditPeakDialogResource);
  void SetupWindow() override;
  void CmOk() override;

  TStatic* numberText;
  TEdit* nameEdit;
  TCheckBox* availableBox;

 private:
  PanePeak& peak_;
};

class TTableOfNuclidesOptDlg : public TDialog {
 public:
  TTableOfNuclidesOptDlg(TWindow* parent, bool& useBackground,
                         int resourceId = kChartOptionsDialogResource);
  void SetupWindow() override;
  // Takes the switch, and the edited colour as the program-wide background colour.
  void CmOk() override;
  // The colour dialog on the edited colour.
  void ChooseColour();

  TCheckBox* backgroundBox;
  TColorControl* colourSwatch;
  TColor EditedColour() const { return colour_; }

 private:
  bool& useBackground_;
  TColor colour_;
  bool setupDone_ = false;
};

class TPlotLinLogDlg : public TDialog {
 public:
  // pane: the first pane of plotWindow (repainted after OK; may be null).
  TPlotLinLogDlg(TWindow* parent, TWindow* plotWindow, TMyPlot& pane,
                 int resourceId = kPlotLinLogDialogResource);
  void SetupWindow() override;
  void CmOk() override;

  TRadioButton* xLinButton;
  TRadioButton* xLogButton;
  TRadioButton* yLinButton;
  TRadioButton* yLogButton;

 private:
  void TakeRadios();

  TWindow* plotWindow_;
  TMyPlot& pane_;
  bool xLin_ = true, yLin_ = true;
  bool setupDone_ = false;
};

class TMatrixEnvelopeDlg : public TDialog {
 public:
  static constexpr int kGroups = 4;

  explicit TMatrixEnvelopeDlg(TWindow* parent, int resourceId = kMatrixEnvelopeDialogResource);
  void SetupWindow() override;
  // Also "Plot": takes the choices (and writes the program INI file with "Make it default").
  void CmOk() override;

  TCheckBox* lRowBox;
  TCheckBox* makeDefaultBox;
};
