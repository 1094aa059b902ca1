/*
 * Edits the convolution settings directly in MechanismOptions and shows what the model makes of
 * them. SetupWindow saves the five values the dialog can change, fills the cells and then sets
 * ready_, before which the change handlers do nothing. From then on an edit goes from the cell to
 * the options, through ValidateCells, and on to the readouts, which are skipped while valid_ is
 * false. The two plots and OK also refuse to go on in that state. Without OK, Restore puts the
 * saved values back, from CmCancel or from the destructor.
 */
#include "dialogs/models/ConvolutionDlg.h"

#include "dialogs/models/ConvolutionPlotWindows.h"
#include "dialogs/models/ModelDialogPictures.h"
#include "dialogs/models/SettingsOpener.h"
#include "dialogs/models/settings/ConvolutionSettings.h"
#include "dialogs/models/settings/FragmentationReadouts.h"
#include "models/ConvolutionPlots.h"
#include "models/NuclideCodeTables.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/Validators.h"
#include "platform/win/Hook.h"
#include "plot/dialogs/CharacteristicPlotDlgs.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "platform/owl/HelpPages.h"

namespace {

// One limit serves both for typing and for reading a cell back in CellValue, so the two must stay
// together.
constexpr std::size_t kCellCharacters = EditCharacters(11);
// Without a minus sign or an "e", neither a negative number nor an exponent can be typed.
constexpr const char* kPositive = " 0-9.";
constexpr std::array<const char*, 3> kModeLabels{"Energy from Qg", "Excitation from dSurface", "Qg + dSurface"};

double CellValue(const TEdit* edit) { return ReadLeadingNumber(edit->GetText(), kCellCharacters); }

}  // namespace

namespace {

// Starts with a function that does nothing, so CmOk can call the hook even when no updater was
// installed.
Hook<std::function<void()>> chargeStateGadgetHook("charge-state text of the status bar", [] {});

}  // namespace

void SetChargeStateGadgetUpdater(std::function<void()> update) { chargeStateGadgetHook.Install(std::move(update)); }

TConvolutionDlg::TConvolutionDlg(TWindow* parent, SettingsNotifier notifier)
    : TDialog(parent, "Convolution of Gaussian (Fragmentation) and Exponent (Friction) distributions"),
      notifier_(std::move(notifier)) {
  RegisterModelDialogPictures();
  // Tests the member, not the parameter, which has just been moved from.
  if (!notifier_) notifier_ = NotifierToOpener(parent);
  // PlotConvolutionAnalysis asks for its choice through this member, so another function put here
  // replaces the question without touching the plotting.
  chooseAnalysis = [this](ConvolutionAnalysisChoice& choice) { return ChooseConvolutionAnalysis(this, choice); };
  auto place = [](TControl* control, const TLayoutCell& cell) { control->SetLayoutCell(cell); };
  auto edit = [this, &place](int id, const TLayoutCell& cell) {
    auto* e = new TEdit(this, id, kCellCharacters);
    e->SetValidator(new TFilterValidator(kPositive));
    place(e, cell);
    return e;
  };
  place(new TStatic(this, IDC_CONVOLUTION_REACTION, "Reaction"), {0, 0, 0, 1, 2});

  const int g = IDC_CONVOLUTION_GAUSSIAN_GROUP;
  // The model's picture at the top left, the Gaussian settings beside it.
  place(new TGroupBox(this, g, "Settings for Gaussian distribution"), {0, 1, 1});
  auto* picture = new TStatic(this, IDC_CONVOLUTION_PICTURE, "");
  picture->SetPicture(kPictureConvolution);
  place(picture, {0, 1, 0});
  place(new TStatic(this, -1, "P0  (MeV/C) ="), {g, 0, 0});
  place(new TStatic(this, IDC_CONVOLUTION_P0, ""), {g, 0, 1});
  place(new TStatic(this, -1, "Vf/Vb from settings ="), {g, 1, 0});
  place(new TStatic(this, IDC_CONVOLUTION_VELOCITY, ""), {g, 1, 1});
  place(new TStatic(this, -1, "Mom.distribution ="), {g, 2, 0});
  place(new TStatic(this, IDC_CONVOLUTION_WIDTH_MODEL, ""), {g, 2, 1});
  place(new TStatic(this, -1, "sigma0 ="), {g, 3, 0});
  place(new TStatic(this, IDC_CONVOLUTION_CORRECTED, ""), {g, 3, 1});
  place(new TStatic(this, -1, "MeV/c"), {g, 3, 2});
  place(new TStatic(this, -1, "sigma ="), {g, 4, 0});
  place(new TStatic(this, IDC_CONVOLUTION_WIDTH_GAMMA, ""), {g, 4, 1});
  place(new TStatic(this, -1, "MeV/c  (*)"), {g, 4, 2});

  const int m = IDC_CONVOLUTION_MODE_GROUP;
  place(new TGroupBox(this, m, "Settings for convolution"), {0, 2, 0, 1, 2});
  // The edit columns take the width of their headings.
  const char* headings[] = {"", "Es", "        coef        ", "        shift        ", "FWHM / 2.355  (*)", "tau", "P(Ymax)", "Vf/Vb: peak", "mean"};
  // The position in headings is the column number, and the loop below places its controls in the
  // same columns 1 to 8; a heading moved here must be moved there too.
  for (int column = 0; column < 9; ++column) place(new TStatic(this, -1, headings[column]), {m, 0, column});
  // Each row takes its control ids as a base plus i, so every such block of ids needs three
  // consecutive values. The handlers for coef and shift capture i by value, because they run long
  // after the loop has ended.
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    modeRadios[k] = new TRadioButton(this, IDC_CONVOLUTION_MODE0 + i, kModeLabels[k]);
    place(modeRadios[k], {m, 1 + i, 0});
    place(new TStatic(this, IDC_CONVOLUTION_ENERGY0 + i, ""), {m, 1 + i, 1});
    coefEdits[k] = edit(IDC_CONVOLUTION_COEF0 + i, {m, 1 + i, 2});
    shiftEdits[k] = edit(IDC_CONVOLUTION_SHIFT0 + i, {m, 1 + i, 3});
    place(new TStatic(this, IDC_CONVOLUTION_SIGMA0 + i, ""), {m, 1 + i, 4});
    place(new TStatic(this, IDC_CONVOLUTION_TAU0 + i, ""), {m, 1 + i, 5});
    place(new TStatic(this, IDC_CONVOLUTION_P_MAX0 + i, ""), {m, 1 + i, 6});
    place(new TStatic(this, IDC_CONVOLUTION_PEAK0 + i, ""), {m, 1 + i, 7});
    place(new TStatic(this, IDC_CONVOLUTION_MEAN0 + i, ""), {m, 1 + i, 8});
    SetChangeHandler(IDC_CONVOLUTION_COEF0 + i, [this, i] { EvCoefChanged(i); });
    SetChangeHandler(IDC_CONVOLUTION_SHIFT0 + i, [this, i] { EvShiftChanged(i); });
    // Needs no row number, since the handler looks at all three buttons.
    SetCommandHandler(IDC_CONVOLUTION_MODE0 + i, [this] { EvSeparationModeClicked(); });
  }
  errorText = new TStatic(this, IDC_CONVOLUTION_ERROR, "ERROR!");
  place(errorText, {m, 4, 0});
  place(new TStatic(this, -1, "(*)   - with Gamma-factor"), {m, 5, 0});
  place(new TStatic(this, -1, "sigma (Gaussian) ="), {g, 5, 0});
  sigmaEdit = edit(IDC_CONVOLUTION_SIGMA, {g, 5, 1});
  place(new TStatic(this, -1, "MeV/c"), {g, 5, 2});
  place(new TStatic(this, -1, "g ="), {g, 6, 0});
  gEdit = edit(IDC_CONVOLUTION_G, {g, 6, 1});
  place(new TStatic(this, -1, "MeV/fm^2"), {g, 6, 2});
  // Both cells share a handler because either value bears on the Gaussian group and on all three
  // rows.
  SetChangeHandler(IDC_CONVOLUTION_SIGMA, [this] { EvGaussianCellChanged(); });
  SetChangeHandler(IDC_CONVOLUTION_G, [this] { EvGaussianCellChanged(); });

  auto* plot1D =
      new TGlyphButton(this, IDC_CONVOLUTION_PLOT_1D, "Plot 1D", kPictureModelPlot, kPictureModelPlotDisabled);
  plot1D->SetHint("The setting fragment's momentum distribution of the convolution model beside the Gaussian one");
  place(plot1D, {0, 3, 0, 1, 2});
  auto* plotAnalysis = new TGlyphButton(this, IDC_CONVOLUTION_PLOT_ANALYSIS, "Plot - Conv.Analysis", kPictureModelPlot,
                                        kPictureModelPlotDisabled);
  plotAnalysis->SetHint("One result of the convolution model along lines of the chart of nuclides, or as a map");
  place(plotAnalysis, {0, 4, 0, 1, 2});
  makeDefaultBox = new TCheckBox(this, IDC_CONVOLUTION_MAKE_DEFAULT, "Make default");
  place(makeDefaultBox, {0, 5, 0, 1, 2});
  new TGlyphButton(this, win::IDOK, "OK", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
  auto* help = new TGlyphButton(this, IDC_CONVOLUTION_HELP, "Help", kPictureModelHelp);
  help->SetHint("The manual on the momentum distributions of fragments");
  SetCommandHandler(IDC_CONVOLUTION_HELP, [] { OpenHelpPage("models.md#momentum-distributions"); });
  SetCommandHandler(IDC_CONVOLUTION_PLOT_1D, [this] { PlotMomentumDistributions(); });
  SetCommandHandler(IDC_CONVOLUTION_PLOT_ANALYSIS, [this] { PlotConvolutionAnalysis(); });
}

// Covers a dialog destroyed without OK or Cancel. After CmCancel it does nothing more, because
// Restore has already emptied saved_.
TConvolutionDlg::~TConvolutionDlg() {
  if (!closedWithOk_) Restore();
}

void TConvolutionDlg::SetupWindow() {
  TDialog::SetupWindow();
  Cell(IDC_CONVOLUTION_REACTION)->SetText(FragmentationReactionText());
  // The momentum and the two models are read once here and used for every later readout and plot
  // of this dialog.
  P0_ = SettingFragmentMomentum();
  velocityModel_ = ComparisonVelocityModel();
  widthModel_ = ComparisonWidthModel();
  // What the opening knows, shown also while a cell read from the options is out of range.
  const ConvolutionGaussianGroup group = ComputeConvolutionGaussianGroup(velocityModel_, widthModel_);
  Cell(IDC_CONVOLUTION_P0)->SetText(group.momentum);
  Cell(IDC_CONVOLUTION_WIDTH_MODEL)->SetText(group.widthModelName);
  Cell(IDC_CONVOLUTION_CORRECTED)->SetText(group.correctedParameter);

  MechanismOptionsRecord& o = MechanismOptions;
  // Has to be taken before ready_ is set, because from then on the handlers write into the same
  // options.
  saved_ = std::make_unique<Saved>(
      Saved{o.convolutionSlope, o.convolutionShift, o.convolutionSigma, o.excitation.gammaSurface, o.convolutionMethod});
  // The cells show rounded values while the options keep the full ones: a coefficient of 0.123456
  // appears as 0.1235. As ready_ is not yet set, filling the cell cannot write the rounded number
  // back.
  for (std::size_t i = 0; i < 3; ++i) {
    coefEdits[i]->SetText(FormattedNumber("%.4f", o.convolutionSlope[i]));
    shiftEdits[i]->SetText(FormattedNumber("%.4f", o.convolutionShift[i]));
    // A stored method outside 0 to 2 leaves the three buttons unchecked; the rows are then
    // read-only and the stored value stays until a button is clicked.
    modeRadios[i]->SetChecked(static_cast<int>(i) == o.convolutionMethod);
  }
  sigmaEdit->SetText(FormattedNumber("%.2f", o.convolutionSigma));
  gEdit->SetText(FormattedNumber("%.3f", o.excitation.gammaSurface));
  gEdit->SetReadOnly(true);
  // The three calls below depend on this order: the first and the last return at once unless
  // ready_ is set, and RefreshGaussianGroup also needs the valid_ that ValidateCells works out.
  ready_.Set();
  EvSeparationModeClicked();
  ValidateCells();
  RefreshGaussianGroup();
}

// Stores the checked row as the method and leaves only that row open for editing. The other rows
// still show their results for comparison.
void TConvolutionDlg::EvSeparationModeClicked() {
  if (!ready_.IsReady()) return;
  for (std::size_t i = 0; i < 3; ++i) {
    const bool checked = modeRadios[i]->IsChecked();
    if (checked) MechanismOptions.convolutionMethod = static_cast<int>(i);
    coefEdits[i]->SetReadOnly(!checked);
    shiftEdits[i]->SetReadOnly(!checked);
  }
}

// Judges the values in the options, not the texts, so a handler must store its cell first and
// refresh afterwards. The three rows are checked together with sigma and gammaSurface, so one bad
// value makes the whole dialog invalid.
void TConvolutionDlg::ValidateCells() {
  const MechanismOptionsRecord& o = MechanismOptions;
  valid_ = ConvolutionCellsValid(o.convolutionSlope, o.convolutionShift, o.convolutionSigma,
                                 o.excitation.gammaSurface);
  errorText->Show(!valid_);
  // The mode cannot be switched while a value is bad; otherwise the row with the bad cell could
  // become read-only while it still blocks OK.
  for (TRadioButton* radio : modeRadios) radio->EnableWindow(valid_);
}

// Recomputes the group and then the three rows. While a value is out of range the last good
// results stay on the screen beside the error text.
void TConvolutionDlg::RefreshGaussianGroup() {
  if (!ready_.IsReady() || !valid_) return;
  const ConvolutionGaussianGroup group = ComputeConvolutionGaussianGroup(velocityModel_, widthModel_);
  Cell(IDC_CONVOLUTION_VELOCITY)->SetText(group.velocityRatio);
  Cell(IDC_CONVOLUTION_WIDTH_GAMMA)->SetText(group.widthWithGamma);
  for (int method = 0; method < 3; ++method) RefreshModeRow(method);
}

void TConvolutionDlg::RefreshModeRow(int method) {
  if (!valid_) return;
  const ConvolutionModeRow row = ComputeConvolutionModeRow(method, P0_);
  Cell(IDC_CONVOLUTION_ENERGY0 + method)->SetText(row.separationEnergy);
  Cell(IDC_CONVOLUTION_TAU0 + method)->SetText(row.tau);
  Cell(IDC_CONVOLUTION_PEAK0 + method)->SetText(row.peak);
  Cell(IDC_CONVOLUTION_MEAN0 + method)->SetText(row.mean);
  Cell(IDC_CONVOLUTION_P_MAX0 + method)->SetText(row.momentumAtMean);
  Cell(IDC_CONVOLUTION_SIGMA0 + method)->SetText(row.sigmaWithGamma);
}

// The number is stored even when it is out of range, because ValidateCells looks for it in the
// options; Restore can still undo it. Only the row that was edited is computed again.
void TConvolutionDlg::EvCoefChanged(int method) {
  if (!ready_.IsReady()) return;
  MechanismOptions.convolutionSlope[static_cast<std::size_t>(method)] =
      CellValue(coefEdits[static_cast<std::size_t>(method)]);
  ValidateCells();
  RefreshModeRow(method);
}

void TConvolutionDlg::EvShiftChanged(int method) {
  if (!ready_.IsReady()) return;
  MechanismOptions.convolutionShift[static_cast<std::size_t>(method)] =
      CellValue(shiftEdits[static_cast<std::size_t>(method)]);
  ValidateCells();
  RefreshModeRow(method);
}

void TConvolutionDlg::EvGaussianCellChanged() {
  if (!ready_.IsReady()) return;
  MechanismOptions.convolutionSigma = CellValue(sigmaEdit);
  MechanismOptions.excitation.gammaSurface = CellValue(gEdit);
  ValidateCells();
  RefreshGaussianGroup();
}

// Returns true when the caller has to stop, after telling the user; with valid cells it says
// nothing and returns false.
bool TConvolutionDlg::SayCheckCells() {
  if (valid_) return false;
  MessageBox("Error!", "Check cells!", win::MB_OK | win::MB_ICONSTOP);
  return true;
}

void TConvolutionDlg::PlotMomentumDistributions() {
  if (SayCheckCells()) return;
  TGraph& window = OpenPlotWindow(kPlotOrdinary, {.owner = this});
  window.SetTitle(kMomentumDistributionsTitle);
  ComputeWithGauge(window, [this](const PlotProgress& progress) {
    // Kept in a member so that the computed plot outlives this method; the next plot of this kind
    // replaces it.
    momentumPlot_ = std::make_unique<MomentumDistributionsPlot>(
        BuildMomentumDistributionsPlot(velocityModel_, widthModel_, P0_, progress));
  });
  ShowMomentumDistributions(window, *momentumPlot_);
}

void TConvolutionDlg::PlotConvolutionAnalysis() {
  if (SayCheckCells()) return;
  ConvolutionAnalysisChoice choice;
  if (!chooseAnalysis(choice)) return;
  // One run of the model per chart point, the gauge moving after each: Esc (or closing the
  // window) stops it and nothing is drawn.
  const CalculationRun run(GetHandle());
  // Tested before the plot window is opened, so a refused run leaves no empty window behind.
  if (run.Refused()) return;
  TGraph& window = OpenPlotWindow(ConvolutionAnalysisKind(choice), {.owner = this});
  window.SetTitle(ConvolutionAnalysisTitle(choice.quantity).c_str());
  auto plot = ComputeWithGauge(window, [&](const PlotProgress& progress) {
    return std::make_unique<ConvolutionAnalysisPlot>(
        BuildConvolutionAnalysisPlot(choice, GetIsoTableCodeZN, [&progress](int percent) {
          // The gauge moves first, then the return value decides: true goes on to the next point,
          // false ends the run and shows up as plot->stopped.
          progress(percent);
          return !PollStopRequest();
        }));
  });
  if (plot->stopped) {
    // The window was opened before the computation to carry the gauge, so it has to be closed
    // here. The result is still in the local variable, and analysisPlot_ keeps the plot made
    // before.
    window.CloseWindow();
    TellCalculationStopped(GetHandle(), "The convolution analysis was stopped: nothing is drawn.");
    return;
  }
  analysisPlot_ = std::move(plot);
  ShowConvolutionAnalysis(window, *analysisPlot_, choice);
}

void TConvolutionDlg::CmOk() {
  if (SayCheckCells()) return;
  // Set before Destroy, so that the destructor leaves the edited options in place. They are
  // already in MechanismOptions, and what remains is to refresh the status bar and tell the
  // opener, which happens even when nothing was edited.
  closedWithOk_ = true;
  Destroy(win::IDOK);
  chargeStateGadgetHook();
  notifier_.Notify({kCmMechanismChanged, kCmSetupChanged});
  if (makeDefaultBox->IsChecked()) SetMakeDefaultBit(kMakeDefaultConvolution);
}

void TConvolutionDlg::CmCancel() {
  Destroy(win::IDCANCEL);
  Restore();
}

// Works once: saved_ is emptied at the end, so the destructor's call after a Cancel cannot
// overwrite options set in the meantime. It is also empty when SetupWindow never ran, and then
// there is nothing to undo. gammaSurface is included although its cell is read-only, because
// EvGaussianCellChanged writes it from the cell.
void TConvolutionDlg::Restore() {
  if (!saved_) return;
  MechanismOptionsRecord& o = MechanismOptions;
  o.convolutionSlope = saved_->coefficients;
  o.convolutionShift = saved_->shifts;
  o.convolutionSigma = saved_->sigma;
  o.excitation.gammaSurface = saved_->g;
  o.convolutionMethod = saved_->method;
  saved_.reset();
}

int RunConvolutionSettings(TWindow* parent) { return TConvolutionDlg(parent).Execute(); }
