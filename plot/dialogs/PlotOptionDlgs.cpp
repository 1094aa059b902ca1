#include "plot/dialogs/PlotOptionDlgs.h"

#include <array>

#include "documents/startup/ProgramSettingsFile.h"
#include "platform/owl/ColorDialog.h"
#include "platform/owl/ControlTable.h"
#include "plot/pane/PlotPane.h"
#include "settings/MechanismOptions.h"
#include "settings/ProgramSettings.h"

namespace {

using K = TControlKind;

const TControlRow kPeakRows[] = {
    {-1, K::kStatic, "Peak number", {0, 0, 0}},
    {IDC_PEAK_NUMBER, K::kStatic, "", {0, 0, 1}},
    {-1, K::kStatic, "Name", {0, 1, 0}},
    {IDC_PEAK_NAME, K::kEdit, "", {0, 1, 1}, nullptr, static_cast<int>(kPeakNameLength)},
    {IDC_PEAK_AVAILABLE, K::kCheckBox, "Available", {0, 2, 1}},
    {win::IDOK, K::kButton, "Ok", {}},
    {win::IDCANCEL, K::kButton, "Cancel", {}},
};

const TControlRow kChartRows[] = {
    {IDC_CHART_BACKGROUND, K::kCheckBox, "Use \"Table of Isotopes\"\n background", {0, 0, 0}},
    {win::IDOK, K::kButton, "OK", {}},
    {win::IDCANCEL, K::kButton, "Cancel", {}},
};

const TControlRow kLinLogRows[] = {
    {-1, K::kStatic, "X", {0, 0, 0}},
    {IDC_LINLOG_X_GROUP, K::kGroupBox, "", {0, 0, 1}},
    {IDC_LINLOG_X_LIN, K::kRadioButton, "lin", {IDC_LINLOG_X_GROUP, 0, 0}},
    {IDC_LINLOG_X_LOG, K::kRadioButton, "log", {IDC_LINLOG_X_GROUP, 0, 1}},
    {-1, K::kStatic, "Y", {0, 1, 0}},
    {IDC_LINLOG_Y_GROUP, K::kGroupBox, "", {0, 1, 1}},
    {IDC_LINLOG_Y_LIN, K::kRadioButton, "lin", {IDC_LINLOG_Y_GROUP, 0, 0}},
    {IDC_LINLOG_Y_LOG, K::kRadioButton, "log", {IDC_LINLOG_Y_GROUP, 0, 1}},
    {win::IDOK, K::kButton, "Ok", {}},
    {win::IDCANCEL, K::kButton, "Quit", {}},
};

const TControlRow kEnvelopeRows[] = {
    {IDC_ENVELOPE_COMPONENTS, K::kGroupBox, "Components", {0, 0, 0}},
    {IDC_ENVELOPE_COMPONENTS + 1, K::kRadioButton, "X, X'", {IDC_ENVELOPE_COMPONENTS, 0, 0}},
    {IDC_ENVELOPE_COMPONENTS + 2, K::kRadioButton, "Y, Y'", {IDC_ENVELOPE_COMPONENTS, 1, 0}},
    {IDC_ENVELOPE_COMPONENTS + 3, K::kRadioButton, "X,X' && Y,Y'", {IDC_ENVELOPE_COMPONENTS, 2, 0}},
    {IDC_ENVELOPE_L_ROW, K::kCheckBox, "Add \"L\" row", {IDC_ENVELOPE_COMPONENTS, 3, 0}},
    {IDC_ENVELOPE_MATRICES, K::kGroupBox, "Matrices", {0, 0, 1}},
    {IDC_ENVELOPE_MATRICES + 1, K::kRadioButton, "Global", {IDC_ENVELOPE_MATRICES, 0, 0}},
    {IDC_ENVELOPE_MATRICES + 2, K::kRadioButton, "Local ", {IDC_ENVELOPE_MATRICES, 1, 0}},
    {IDC_ENVELOPE_MATRICES + 3, K::kRadioButton, "Global && Local", {IDC_ENVELOPE_MATRICES, 2, 0}},
    {IDC_ENVELOPE_DIMENSION, K::kGroupBox, "Dimension", {0, 1, 0}},
    {IDC_ENVELOPE_DIMENSION + 1, K::kRadioButton, "mm /mrad", {IDC_ENVELOPE_DIMENSION, 0, 0}},
    {IDC_ENVELOPE_DIMENSION + 2, K::kRadioButton, "cm / mrad", {IDC_ENVELOPE_DIMENSION, 1, 0}},
    {IDC_ENVELOPE_ELEMENTS, K::kGroupBox, "Show ", {0, 1, 1}},
    {IDC_ENVELOPE_ELEMENTS + 1, K::kRadioButton, "only Diagonal elements (AA', BB')",
     {IDC_ENVELOPE_ELEMENTS, 0, 0}},
    {IDC_ENVELOPE_ELEMENTS + 2, K::kRadioButton, "only Off-Diagonal elements (AB', BA')",
     {IDC_ENVELOPE_ELEMENTS, 1, 0}},
    {IDC_ENVELOPE_ELEMENTS + 3, K::kRadioButton, "all elements", {IDC_ENVELOPE_ELEMENTS, 2, 0}},
    {IDC_ENVELOPE_MAKE_DEFAULT, K::kCheckBox, "Make it default", {0, 2, 0}},
    {win::IDOK, K::kButton, "OK", {}},  // hidden: Enter plots as "Plot" does
    {IDC_ENVELOPE_PLOT, K::kButton, "Plot", {}},
    {win::IDCANCEL, K::kButton, "Quit", {}},
};

// The radio groups of the envelope dialog: group id, button count, the settings field.
struct EnvelopeGroup {
  int group;
  int buttons;
  int MechanismOptionsRecord::EnvelopeViewChoices::*field;
};
using Choices = MechanismOptionsRecord::EnvelopeViewChoices;
const std::array<EnvelopeGroup, TMatrixEnvelopeDlg::kGroups> kEnvelopeGroups = {{
    {IDC_ENVELOPE_COMPONENTS, 3, &Choices::plane},
    {IDC_ENVELOPE_MATRICES, 3, &Choices::matrix},
    {IDC_ENVELOPE_DIMENSION, 2, &Choices::dimension},
    {IDC_ENVELOPE_ELEMENTS, 3, &Choices::diagonal},
}};


}  // namespace

TEditPeakDlg::TEditPeakDlg(TWindow* parent, PanePeak& peak, int)
    : TDialog(parent, "Edit 2d-peak characteristics"), peak_(peak) {
  CreateControls(this, kPeakRows);
  numberText = ControlById<TStatic>(IDC_PEAK_NUMBER);
  nameEdit = ControlById<TEdit>(IDC_PEAK_NAME);
  availableBox = ControlById<TCheckBox>(IDC_PEAK_AVAILABLE);
}

void TEditPeakDlg::SetupWindow() {
  TDialog::SetupWindow();
  numberText->SetText(peak_.label);
  nameEdit->SetText(peak_.name.substr(0, kPeakNameLength));
  availableBox->SetChecked(peak_.good);
}

void TEditPeakDlg::CmOk() {
  const std::string name = nameEdit->GetText().substr(0, kPeakNameLength);
  // The peak file separates its fields by commas: a name holding one would not read back.
  if (name.find(',') != std::string::npos) {
    MessageBox("A peak name cannot hold a comma: the peak file separates its fields by commas.", "Peak name",
               win::MB_ICONSTOP);
    return;
  }
  peak_.name = name;
  peak_.good = availableBox->IsChecked();
  Destroy(win::IDOK);
}

TTableOfNuclidesOptDlg::TTableOfNuclidesOptDlg(TWindow* parent, bool& useBackground, int)
    : TDialog(parent, "TOI background options"),
      useBackground_(useBackground),
      colour_(ProgramSettings.chartBackground) {
  CreateControls(this, kChartRows);
  backgroundBox = ControlById<TCheckBox>(IDC_CHART_BACKGROUND);
  colourSwatch = new TColorControl(this, IDC_CHART_COLOUR, colour_);
  colourSwatch->SetLayoutCell({0, 0, 1});
  SetCommandHandler(IDC_CHART_COLOUR, [this] { ChooseColour(); });
}

void TTableOfNuclidesOptDlg::SetupWindow() {
  TDialog::SetupWindow();
  backgroundBox->SetChecked(useBackground_);
  colour_ = TColor(ProgramSettings.chartBackground);
  colourSwatch->SetColor(colour_);
  setupDone_ = true;
}

void TTableOfNuclidesOptDlg::ChooseColour() {
  TChooseColorDialog::TData data;
  data.Flags = CC_RGBINIT | CC_FULLOPEN;
  data.Color = colour_;
  if (TChooseColorDialog(this, data).Execute() != win::IDOK) return;
  colour_ = data.Color;
  colourSwatch->SetColor(colour_);
}

void TTableOfNuclidesOptDlg::CmOk() {
  useBackground_ = backgroundBox->IsChecked();
  ProgramSettings.chartBackground = colour_.GetValue();
  Destroy(win::IDOK);
}

TPlotLinLogDlg::TPlotLinLogDlg(TWindow* parent, TWindow* plotWindow, TMyPlot& pane, int)
    : TDialog(parent, "Lin/Log switch"), plotWindow_(plotWindow), pane_(pane) {
  CreateControls(this, kLinLogRows);
  xLinButton = ControlById<TRadioButton>(IDC_LINLOG_X_LIN);
  xLogButton = ControlById<TRadioButton>(IDC_LINLOG_X_LOG);
  yLinButton = ControlById<TRadioButton>(IDC_LINLOG_Y_LIN);
  yLogButton = ControlById<TRadioButton>(IDC_LINLOG_Y_LOG);
  for (int id : {IDC_LINLOG_X_LIN, IDC_LINLOG_X_LOG, IDC_LINLOG_Y_LIN, IDC_LINLOG_Y_LOG})
    SetCommandHandler(id, [this] { TakeRadios(); });
}

void TPlotLinLogDlg::SetupWindow() {
  TDialog::SetupWindow();
  xLin_ = !pane_.xLog;
  yLin_ = !pane_.yLog;
  xLinButton->SetChecked(xLin_);
  xLogButton->SetChecked(!xLin_);
  yLinButton->SetChecked(yLin_);
  yLogButton->SetChecked(!yLin_);
  setupDone_ = true;
}

void TPlotLinLogDlg::TakeRadios() {
  if (!setupDone_) return;
  xLin_ = xLinButton->IsChecked();
  yLin_ = yLinButton->IsChecked();
}

void TPlotLinLogDlg::CmOk() {
  Destroy(win::IDOK);
  pane_.xLog = !xLin_;
  pane_.yLog = !yLin_;
  if (plotWindow_) plotWindow_->Invalidate(true);
}

TMatrixEnvelopeDlg::TMatrixEnvelopeDlg(TWindow* parent, int)
    : TDialog(parent, "Envelope of First order matrix elements") {
  CreateControls(this, kEnvelopeRows);
  lRowBox = ControlById<TCheckBox>(IDC_ENVELOPE_L_ROW);
  makeDefaultBox = ControlById<TCheckBox>(IDC_ENVELOPE_MAKE_DEFAULT);
  ControlById<TButton>(win::IDOK)->Show(false);
  SetCommandHandler(IDC_ENVELOPE_PLOT, [this] { CmOk(); });
}

void TMatrixEnvelopeDlg::SetupWindow() {
  TDialog::SetupWindow();
  const Choices& choices = MechanismOptions.envelopeView;
  for (const EnvelopeGroup& g : kEnvelopeGroups)
    for (int i = 0; i < g.buttons; ++i)
      ControlById<TRadioButton>(g.group + 1 + i)->SetChecked(choices.*g.field == i);
  lRowBox->SetChecked(choices.length != 0);
}

void TMatrixEnvelopeDlg::CmOk() {
  Choices& choices = MechanismOptions.envelopeView;
  for (const EnvelopeGroup& g : kEnvelopeGroups)
    for (int i = 0; i < g.buttons; ++i)
      if (ControlById<TRadioButton>(g.group + 1 + i)->IsChecked()) {
        choices.*g.field = i;
        break;
      }
  choices.length = lRowBox->IsChecked() ? 1 : 0;
  if (makeDefaultBox->IsChecked()) WriteProgramSettings();
  Destroy(win::IDOK);
}
