/*
 * Lets the user pick a spectrum, search it for peaks and view the outcome, in a dialog whose
 * controls come from one table of rows. Choosing the input reads its header, derives the output
 * names and fits the search window to the file's range; a search then checks the setting edits,
 * runs RunPeakSearch and keeps its summary for the plots. inputValid_ and searchDone_ decide what
 * is enabled: handlers change them, then call UpdateControls. The settings and the spectrum's
 * range and header are not dialog members but are shared through CurrentBiSettings and
 * CurrentSpectrum.
 */
#include "tools/utilities/peaksearch/BiDlg.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "dialogs/blocks/CellText.h"
#include "documents/spectra/SpectrumFiles.h"
#include "documents/spectra/TextLines.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FileNameEntries.h"
#include "physics/NumberText.h"
#include "physics/Paths.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/FileDialogs.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "platform/win/Progress.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tools/utilities/peaksearch/BiPictures.h"
#include "tools/utilities/peaksearch/BiPlots.h"
#include "tools/utilities/peaksearch/BiSettingsFile.h"

// The position in this array ties an edit to its value: BiSettingValues, ValidateBiSettings and
// kBiSettingCellNames are used with the same index. Reordering it alone would put values in the
// wrong cells and name the wrong cell in the error message.
const int kBiSettingEdits[14] = {IDC_BI_XMIN,     IDC_BI_XMAX,   IDC_BI_XSIGMA,  IDC_BI_YMIN,  IDC_BI_YMAX,
                                 IDC_BI_YSIGMA,   IDC_BI_MINBIPEAK, IDC_BI_LEVEL, IDC_BI_SIGAVE, IDC_BI_PIKLEV,
                                 IDC_BI_BI_STEP,  IDC_BI_SIGLEVEL, IDC_BI_STEPAVE, IDC_BI_COEFSI};

namespace {

using K = TControlKind;
// Serves both as the limit of the edits in kRows and as the limit ValidateSettings passes when it
// reads them back, so typing and reading stay in step.
constexpr int kEditLimit = 13;
constexpr const char* kSigned = "0-9.-";
constexpr const char* kPositive = "0-9.";
constexpr const char* kInteger = "0-9";
constexpr const char* kUnsupportedForm = "This spectr format doesn't support yet. Sorry.";
constexpr const char* kResultFilter = "Result files(*.bir)|*.bir|All files (*.*)|*.*|";

constexpr int kDim = IDC_BI_DIMENSION_GROUP, kIn = IDC_BI_GROUP_INPUT, kX = IDC_BI_GROUP_X,
              kY = IDC_BI_GROUP_Y, kFiles = IDC_BI_GROUP_FILES, kWx = IDC_BI_GROUP_WINDOW_X,
              kWy = IDC_BI_GROUP_WINDOW_Y, kSearch = IDC_BI_GROUP_SEARCH, kWork = IDC_BI_GROUP_WORK,
              kButtons = IDC_BI_GROUP_BUTTONS;

// The braces hold the group, row and column, then the optional row and column spans: {kIn, 0, 0,
// 1, 3} fills columns 0 to 2 and leaves column 3 to "Browse". Group 0 is the dialog itself, and
// each group box stands before the rows that name it. Labels that no code addresses have the id
// -1.
const TControlRow kRows[] = {
    {kDim, K::kGroupBox, "Spectrum dimension", {0, 0, 0}},
    {IDC_BI_ONE_DIMENSIONAL, K::kRadioButton, "One-dimensional", {kDim, 0, 0}},
    {IDC_BI_TWO_DIMENSIONAL, K::kRadioButton, "Two-dimensional", {kDim, 1, 0}},
    {kIn, K::kGroupBox, "Input spectrum", {0, 1, 0}},
    {IDC_BI_INPUT_NAME, K::kStatic, "", {kIn, 0, 0, 1, 3}},
    {IDC_BI_INPUT_BROWSE, K::kButton, "Browse", {kIn, 0, 3}},
    {-1, K::kStatic, "X size =", {kIn, 1, 0}},
    {IDC_BI_X_SIZE, K::kStatic, "", {kIn, 1, 1}},
    {-1, K::kStatic, "Y size =", {kIn, 1, 2}},
    {IDC_BI_Y_SIZE, K::kStatic, "", {kIn, 1, 3}},
    {-1, K::kStatic, "format =", {kIn, 2, 0}},
    {IDC_BI_FORMAT, K::kStatic, "", {kIn, 2, 1}},
    {IDC_BI_PLOT_INPUT, K::kGlyphButton, "Plot", {kIn, 2, 3}, nullptr, 0, kPicturePlot},
    {kX, K::kGroupBox, "X", {0, 2, 0}},
    {-1, K::kStatic, "min =", {kX, 0, 0}},
    {IDC_BI_X_MIN, K::kStatic, "", {kX, 0, 1}},
    {-1, K::kStatic, "max =", {kX, 1, 0}},
    {IDC_BI_X_MAX, K::kStatic, "", {kX, 1, 1}},
    {-1, K::kStatic, "per unit =", {kX, 2, 0}},
    {IDC_BI_X_PER_UNIT, K::kStatic, "", {kX, 2, 1}},
    {kY, K::kGroupBox, "Y", {0, 3, 0}},
    {-1, K::kStatic, "min =", {kY, 0, 0}},
    {IDC_BI_Y_MIN, K::kStatic, "", {kY, 0, 1}},
    {-1, K::kStatic, "max =", {kY, 1, 0}},
    {IDC_BI_Y_MAX, K::kStatic, "", {kY, 1, 1}},
    {-1, K::kStatic, "per unit =", {kY, 2, 0}},
    {IDC_BI_Y_PER_UNIT, K::kStatic, "", {kY, 2, 1}},
    {kFiles, K::kGroupBox, "Output", {0, 4, 0}},
    {IDC_BI_CREATE_OUTPUT, K::kCheckBox, "Create output spectrum file", {kFiles, 0, 0, 1, 2}},
    {-1, K::kStatic, "Output spectrum file", {kFiles, 1, 0}},
    {IDC_BI_OUTPUT_NAME, K::kStatic, "", {kFiles, 1, 1}},
    {IDC_BI_OUTPUT_BROWSE, K::kButton, "Browse", {kFiles, 1, 2}},
    {-1, K::kStatic, "Output result file", {kFiles, 2, 0}},
    {IDC_BI_RESULT_NAME, K::kStatic, "", {kFiles, 2, 1}},
    {IDC_BI_RESULT_BROWSE, K::kButton, "Browse", {kFiles, 2, 2}},
    {kWx, K::kGroupBox, "X", {0, 0, 1}},
    {-1, K::kStatic, "min =", {kWx, 0, 0}},
    {IDC_BI_XMIN, K::kEdit, "", {kWx, 0, 1}, kSigned, kEditLimit},
    {-1, K::kStatic, "max =", {kWx, 1, 0}},
    {IDC_BI_XMAX, K::kEdit, "", {kWx, 1, 1}, kSigned, kEditLimit},
    {-1, K::kStatic, "sigma =", {kWx, 2, 0}},
    {IDC_BI_XSIGMA, K::kEdit, "", {kWx, 2, 1}, kPositive, kEditLimit},
    {kWy, K::kGroupBox, "Y", {0, 1, 1}},
    {-1, K::kStatic, "min =", {kWy, 0, 0}},
    {IDC_BI_YMIN, K::kEdit, "", {kWy, 0, 1}, kSigned, kEditLimit},
    {-1, K::kStatic, "max =", {kWy, 1, 0}},
    {IDC_BI_YMAX, K::kEdit, "", {kWy, 1, 1}, kSigned, kEditLimit},
    {-1, K::kStatic, "sigma =", {kWy, 2, 0}},
    {IDC_BI_YSIGMA, K::kEdit, "", {kWy, 2, 1}, kPositive, kEditLimit},
    {kSearch, K::kGroupBox, "Search", {0, 2, 1, 2, 1}},
    {-1, K::kStatic, "min N of lines in peak2 =", {kSearch, 0, 0}},
    {IDC_BI_MINBIPEAK, K::kEdit, "", {kSearch, 0, 1}, kInteger, kEditLimit},
    {IDC_BI_LEVEL_LABEL, K::kStatic, "minimum sum of peak2 =", {kSearch, 1, 0}},
    {IDC_BI_LEVEL, K::kEdit, "", {kSearch, 1, 1}, kPositive, kEditLimit},
    {-1, K::kStatic, "smooth sigma L =", {kSearch, 2, 0}},
    {IDC_BI_SIGAVE, K::kEdit, "", {kSearch, 2, 1}, kPositive, kEditLimit},
    {-1, K::kStatic, "Value relation P =", {kSearch, 3, 0}},
    {IDC_BI_PIKLEV, K::kEdit, "", {kSearch, 3, 1}, kPositive, kEditLimit},
    {-1, K::kStatic, "step between lines2 =", {kSearch, 4, 0}},
    {IDC_BI_BI_STEP, K::kEdit, "", {kSearch, 4, 1}, kInteger, kEditLimit},
    {-1, K::kStatic, "sigma relation2 =", {kSearch, 5, 0}},
    {IDC_BI_SIGLEVEL, K::kEdit, "", {kSearch, 5, 1}, kPositive, kEditLimit},
    {-1, K::kStatic, "smooth stepL =", {kSearch, 6, 0}},
    {IDC_BI_STEPAVE, K::kEdit, "", {kSearch, 6, 1}, kInteger, kEditLimit},
    {-1, K::kStatic, "sigma coef P =", {kSearch, 7, 0}},
    {IDC_BI_COEFSI, K::kEdit, "", {kSearch, 7, 1}, kPositive, kEditLimit},
    {IDC_BI_SUBTRACT, K::kCheckBox, "Subtract background from results", {kSearch, 8, 0, 1, 2}},
    {kWork, K::kGroupBox, "Work", {0, 4, 1}},
    {-1, K::kStatic, "Line =", {kWork, 0, 0}},
    {IDC_BI_LINE, K::kStatic, "", {kWork, 0, 1}},
    {-1, K::kStatic, "1-d peaks =", {kWork, 1, 0}},
    {IDC_BI_PEAKS, K::kStatic, "", {kWork, 1, 1}},
    {IDC_BI_PER_LINE_LABEL, K::kStatic, "peak/line =", {kWork, 2, 0}},
    {IDC_BI_PER_LINE, K::kStatic, "", {kWork, 2, 1}},
    {IDC_BI_ORIGIN_LABEL, K::kStatic, "2-d peaks (origin) =", {kWork, 0, 2}},
    {IDC_BI_ORIGIN, K::kStatic, "", {kWork, 0, 3}},
    {IDC_BI_SEPARATE_LABEL, K::kStatic, "2-d peaks (separate) =", {kWork, 1, 2}},
    {IDC_BI_SEPARATE, K::kStatic, "", {kWork, 1, 3}},
    {IDC_BI_FINAL_LABEL, K::kStatic, "2-d peaks (final) =", {kWork, 2, 2}},
    {IDC_BI_FINAL, K::kStatic, "", {kWork, 2, 3}},
    {IDC_BI_WAIT, K::kStatic, "WAIT !", {kWork, 3, 0}},
    {IDC_BI_PICTURE_2D, K::kStatic, "", {kWork, 3, 2}, nullptr, 0, kPictureSearch2D},
    {IDC_BI_PICTURE_1D, K::kStatic, "", {kWork, 3, 3}, nullptr, 0, kPictureSearch1D},
    {kButtons, K::kGroupBox, "", {0, 5, 0, 1, 2}},
    {IDC_BI_SEARCH, K::kGlyphButton, "Search", {kButtons, 0, 0}, nullptr, 0, kPictureSearch},
    {IDC_BI_PLOT_RESULTS, K::kGlyphButton, "Plot", {kButtons, 0, 1}, nullptr, 0, kPicturePlot},
    {IDC_BI_SHOW_RESULTS, K::kGlyphButton, "Show results", {kButtons, 0, 2}, nullptr, 0, kPictureResults},
    {IDC_BI_HELP, K::kGlyphButton, "Help", {kButtons, 0, 3}, nullptr, 0, kPictureHelp},
    {win::IDCANCEL, K::kGlyphButton, "Quit", {kButtons, 0, 4}, nullptr, 0, kPictureCancel},
    {win::IDOK, K::kButton, "OK", {}},  // hidden: Enter reaches CmOk, which does nothing
};

void SetUpFileData(win::FileDialogData& data, const char* filter, bool save) {
  data.flags = win::OFN_HIDEREADONLY | win::OFN_PATHMUSTEXIST | win::OFN_FILEMUSTEXIST;
  // Saving must accept a name that does not exist yet, so the must-exist flag gives way to the
  // overwrite prompt. That prompt is why MayReplace asks nothing about a name the user chose.
  if (save) data.flags = win::OFN_HIDEREADONLY | win::OFN_PATHMUSTEXIST | win::OFN_OVERWRITEPROMPT;
  data.filter = filter;
  data.filterIndex = 1;
  data.initialFolder = LastFolderUsed();
}

// The filter entry whose pattern the name's extension matches (every extension of the
// spectrum filters belongs to one entry); the entry given when none does.
int FilterIndexOfPath(const std::string& filter, const std::string& path, int current) {
  // Only the name's extension is put in lower case, so a pattern in the filter has to be lower
  // case to match.
  std::string extension;
  if (GetExtension(path, extension) == std::string::npos) return current;
  std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
  const auto pairs = win::SplitFileFilter(filter);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    std::string pattern = pairs[i].patterns;
    // "*.bir" is reduced to "bir" and needs an equal extension. "*.*" becomes "*" and then an
    // empty prefix, which fits every extension, so such an entry hides those after it.
    if (pattern.size() > 2 && pattern.compare(0, 2, "*.") == 0) pattern.erase(0, 2);
    const bool wildcard = !pattern.empty() && pattern.back() == '*';
    if (wildcard) pattern.pop_back();
    if (extension == pattern || (wildcard && extension.compare(0, pattern.size(), pattern) == 0))
      return static_cast<int>(i) + 1;
  }
  // The result counts from 1, like filterIndex in the file-dialog record; callers subtract 1 to
  // get the spectrum form.
  return current;
}

}  // namespace

// The resource id is not used, since the controls are made from kRows. Both spectra start as
// two-dimensional, which is what the radio buttons show until the user changes it.
TBiDlg::TBiDlg(TWindow* parent, int)
    : TDialog(parent, "BI - dialogue"), input_(2, spectrum_form::k2dSurpher, kKindFloat),
      output_(2, spectrum_form::k2dSurpher, kKindFloat) {
  // The rows refer to pictures by id, so the drawings are registered before the controls are
  // created.
  RegisterBiPictures();
  CreateControls(this, kRows);
  SetUpFileData(input1D_, kSpectrumFilter1D, false);
  SetUpFileData(input2D_, kSpectrumFilter2D, false);
  SetUpFileData(output1D_, kSpectrumFilter1D, true);
  SetUpFileData(output2D_, kSpectrumFilter2D, true);
  SetUpFileData(resultData_, kResultFilter, true);
  SetCommandHandler(IDC_BI_INPUT_BROWSE, [this] { CmBrowseInput(); });
  SetCommandHandler(IDC_BI_OUTPUT_BROWSE, [this] { CmBrowseOutput(); });
  SetCommandHandler(IDC_BI_RESULT_BROWSE, [this] { CmBrowseResult(); });
  SetCommandHandler(IDC_BI_CREATE_OUTPUT, [this] { CmCreateOutput(); });
  SetCommandHandler(IDC_BI_SEARCH, [this] { CmSearch(); });
  SetCommandHandler(IDC_BI_SHOW_RESULTS, [this] { CmShowResults(); });
  SetCommandHandler(IDC_BI_PLOT_INPUT, [this] { CmPlotInput(); });
  SetCommandHandler(IDC_BI_PLOT_RESULTS, [this] { CmPlotResults(); });
  SetCommandHandler(IDC_BI_ONE_DIMENSIONAL, [this] { CmDimension(); });
  SetCommandHandler(IDC_BI_TWO_DIMENSIONAL, [this] { CmDimension(); });
  SetCommandHandler(IDC_BI_HELP, [this] { CmHelp(); });
  // All the setting edits share one handler. setUp_ is still false here, so a change reported
  // before SetupWindow has finished is ignored.
  for (int id : kBiSettingEdits) SetChangeHandler(id, [this] { EnSettingChanged(); });
}

TBiDlg::~TBiDlg() {
  // A dialog destroyed without closing (end of the program) keeps its settings too.
  if (!settingsSaved_) WriteBiSettings(BiSettingsPath());
}

// Fills the controls from the settings file with setUp_ false, and sets it to true only when the
// edits, check boxes and radio buttons hold their starting values.
void TBiDlg::SetupWindow() {
  TDialog::SetupWindow();
  ControlById<TButton>(win::IDOK)->Show(false);
  setUp_ = false;
  ReadBiSettings(BiSettingsPath());
  // This differs from the unticked box below only until an input is read: CmBrowseInput ends in
  // CmCreateOutput, which copies the box into outputWanted_. Until then UpdateControls keeps the
  // output name and its button disabled anyway.
  outputWanted_ = true;
  searchDone_ = false;
  ControlById<TCheckBox>(IDC_BI_CREATE_OUTPUT)->SetCheck(BF_UNCHECKED);
  ControlById<TCheckBox>(IDC_BI_SUBTRACT)->SetCheck(CurrentBiSettings().SubstractBackground == 1 ? BF_CHECKED
                                                                                                  : BF_UNCHECKED);
  const auto values = BiSettingValues(CurrentBiSettings());
  // Positions 6, 10 and 12 are minbipeak, bi_step and stepave, the edits whose rows accept digits
  // only, so they are written without a decimal point.
  for (int i = 0; i < kBiSettingCount; ++i)
    SetEditNumber(kBiSettingEdits[i], values[i], i == 6 || i == 10 || i == 12);
  SyncDimensionButtons();
  setUp_ = true;
  UpdateControls();
  SetText(IDC_BI_WAIT, " ");
  ShowWait(true);
}

void TBiDlg::CmCancel() {
  WriteBiSettings(BiSettingsPath());
  // Keeps the destructor from writing the settings a second time.
  settingsSaved_ = true;
  TDialog::CmCancel();
}

// The id must belong to an edit or a static: whatever is not an edit is taken to be a static, and
// that second lookup is used without a check.
std::string TBiDlg::Text(int id) const {
  if (auto* edit = ControlById<TEdit>(id)) return edit->GetText();
  return ControlById<TStatic>(id)->GetText();
}

void TBiDlg::SetText(int id, const std::string& text) {
  if (auto* edit = ControlById<TEdit>(id)) return edit->SetText(text);
  ControlById<TStatic>(id)->SetText(text);
}

// Writes a setting as text, from which ValidateSettings later reads it back. Digits past the third
// decimal are therefore lost: 0.12345 is shown, and then searched with, as 0.123. Integers are
// cut, not rounded, so 2.9 would become 2.
void TBiDlg::SetEditNumber(int id, double value, bool integer) {
  char text[64];
  if (integer) {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    SetText(id, text);
    return;
  }
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string tidied = text;
  TrimNumberText(tidied);
  SetText(id, tidied);
}

void TBiDlg::Enable(int id, bool enable) {
  if (TControl* control = GetControl(id)) control->EnableWindow(enable);
}

std::string TBiDlg::WithoutLastFolder(const std::string& path) const {
  std::string shown = path;
  RemovePathPrefix(shown, LastFolderUsed());
  return shown;
}

void TBiDlg::SyncDimensionButtons() {
  ControlById<TRadioButton>(IDC_BI_ONE_DIMENSIONAL)->SetChecked(input_.Is1D());
  ControlById<TRadioButton>(IDC_BI_TWO_DIMENSIONAL)->SetChecked(input_.Is2D());
}

// Brings every control in line with inputValid_, searchDone_, outputWanted_ and the dimension.
// Handlers change those members first and call this last. It decides nothing about the members
// themselves, so it can be called repeatedly.
void TBiDlg::UpdateControls() {
  const bool wasSetUp = setUp_;
  // Writing the fields below must not count as a user's change, which would clear searchDone_. The
  // former value is put back at the end instead of true, so a call during set-up does not open the
  // handlers early.
  setUp_ = false;
  const SpectrumRange& range = CurrentSpectrum().range;
  const SpectrumHeader& header = CurrentSpectrum().header;
  // Being two-dimensional is not enough, because input_ has a dimension before any file is read;
  // its range and header mean something only with inputValid_.
  const bool twoD = inputValid_ && input_.Is2D();
  char text[64];
  Enable(IDC_BI_SHOW_RESULTS, inputValid_ && searchDone_);
  Enable(IDC_BI_PLOT_RESULTS, inputValid_ && searchDone_);
  if (inputValid_) {
    Enable(IDC_BI_OUTPUT_BROWSE, outputWanted_);
    Enable(IDC_BI_OUTPUT_NAME, outputWanted_);
    SetText(IDC_BI_X_SIZE, std::to_string(header.XCount()));
    std::snprintf(text, sizeof text, "%.3f", range.xMin);
    SetText(IDC_BI_X_MIN, text);
    std::snprintf(text, sizeof text, "%.3f", range.xMax);
    SetText(IDC_BI_X_MAX, text);
    std::snprintf(text, sizeof text, "%.4f", CurrentSpectrum().xChannelWidth);
    SetText(IDC_BI_X_PER_UNIT, text);
    SetText(IDC_BI_FORMAT, header.KindCode());
  } else {
    // Without a valid input the counts of an earlier search are blanked too, since they belong to
    // a spectrum no longer on show.
    for (int id : {IDC_BI_X_SIZE, IDC_BI_X_MIN, IDC_BI_X_MAX, IDC_BI_X_PER_UNIT, IDC_BI_FORMAT, IDC_BI_LINE,
                   IDC_BI_PEAKS, IDC_BI_PER_LINE, IDC_BI_ORIGIN, IDC_BI_SEPARATE, IDC_BI_FINAL})
      SetText(id, " ");
    Enable(IDC_BI_OUTPUT_BROWSE, false);
    Enable(IDC_BI_OUTPUT_NAME, false);
  }
  if (twoD) {
    SetText(IDC_BI_Y_SIZE, std::to_string(header.YCount()));
    std::snprintf(text, sizeof text, "%.3f", range.yMin);
    SetText(IDC_BI_Y_MIN, text);
    std::snprintf(text, sizeof text, "%.3f", range.yMax);
    SetText(IDC_BI_Y_MAX, text);
    std::snprintf(text, sizeof text, "%.3f", CurrentSpectrum().yChannelWidth);
    SetText(IDC_BI_Y_PER_UNIT, text);
  } else {
    for (int id : {IDC_BI_Y_SIZE, IDC_BI_Y_MIN, IDC_BI_Y_MAX, IDC_BI_Y_PER_UNIT}) SetText(id, " ");
  }
  // These controls matter in both dimensions. The next group, the Y window and the settings that
  // join lines into two-dimensional peaks, is enabled for a two-dimensional input only.
  for (int id : {IDC_BI_CREATE_OUTPUT, IDC_BI_SUBTRACT, IDC_BI_RESULT_BROWSE, IDC_BI_RESULT_NAME,
                 IDC_BI_PLOT_INPUT, IDC_BI_XMIN, IDC_BI_XMAX, IDC_BI_XSIGMA, IDC_BI_LEVEL, IDC_BI_SIGAVE,
                 IDC_BI_PIKLEV, IDC_BI_SEARCH})
    Enable(id, inputValid_);
  for (int id : {IDC_BI_YMIN, IDC_BI_YMAX, IDC_BI_YSIGMA, IDC_BI_MINBIPEAK, IDC_BI_BI_STEP, IDC_BI_SIGLEVEL,
                 IDC_BI_STEPAVE, IDC_BI_COEFSI})
    Enable(id, twoD);
  SetText(IDC_BI_LEVEL_LABEL, input_.Is2D() ? "min area of peak2 =" : "min area of peak  =");
  setUp_ = wasSetUp;
}

// While a search runs both pictures are hidden and "WAIT !" is shown; when idle, the picture of
// the input's dimension is shown. It has to be called again after a change of dimension, as
// CmDimension and CmBrowseInput do.
void TBiDlg::ShowWait(bool idle) {
  SetText(IDC_BI_WAIT, idle ? " " : "WAIT !");
  if (TControl* picture = GetControl(IDC_BI_PICTURE_2D)) picture->Show(idle && input_.Is2D());
  if (TControl* picture = GetControl(IDC_BI_PICTURE_1D)) picture->Show(idle && input_.Is1D());
}

// Both radio buttons come here, and the state is read from the first of them. The input becomes
// invalid because a file read as one dimension cannot serve as the other; the user has to browse
// again, with the filter of the new dimension.
void TBiDlg::CmDimension() {
  if (!setUp_) return;
  const bool one = ControlById<TRadioButton>(IDC_BI_ONE_DIMENSIONAL)->IsChecked();
  input_.SetDimension(one ? 1 : 2);
  inputValid_ = false;
  SetText(IDC_BI_INPUT_NAME, " ");
  UpdateControls();
  ShowWait(true);
}

// Takes a new input in a fixed order: work out the form, refuse the unsupported one, read the
// header, derive the output names, then fit the search window to the range just read. Either
// failure leaves inputValid_ false, which disables searching and plotting.
void TBiDlg::CmBrowseInput() {
  win::FileDialogData& data = InputData(input_.GetDimension());
  if (TFileOpenDialog(this, data).Execute() == win::IDOK) {
    data.filterIndex = FilterIndexOfPath(data.filter, data.fileName, data.filterIndex);
    // The filter's entries stand in the order of the spectrum forms, so entry 1 means form 0.
    const int form = data.filterIndex - 1;
    // A throwaway spectrum answers whether the form is supported, so input_ keeps its name and
    // form when the file is refused.
    G_spectre probe(input_.GetDimension(), 0, kKindWord);
    probe.SetForm(form);
    if (probe.IsVedrBinary()) {
      MessageBox(kUnsupportedForm, kSpectrumCaption, win::MB_OK | win::MB_ICONINFORMATION);
      inputValid_ = false;
      UpdateControls();
      return;
    }
    input_.CloseFile();
    input_.SetFileNameString(data.fileName);
    StoreFolderOfPath(data.fileName);
    SetText(IDC_BI_INPUT_NAME, WithoutLastFolder(data.fileName));
    input_.SetForm(form);
    searchDone_ = false;
    CurrentSpectrumState& current = CurrentSpectrum();
    // A negative result is the error code that SpectrumHeaderProblem turns into words. The range
    // and header go straight into the shared CurrentSpectrum state, which the clamping below,
    // UpdateControls and the plots read.
    if (const int header = input_.SetHandle(ReadSpectrumHeader(input_, current.range, current.header)); header < 0) {
      input_.CloseFile();
      MessageBox("The spectrum " + data.fileName + " cannot be read: " + SpectrumHeaderProblem(header),
                 kSpectrumCaption, win::MB_OK | win::MB_ICONERROR);
      inputValid_ = false;
      UpdateControls();
      return;
    }
    inputValid_ = true;
    input_.CloseFile();
    DeriveOutputNames();
    BiSettings& s = CurrentBiSettings();
    const SpectrumRange& range = current.range;
    // Keeps the part of the old window that lies inside the file. With a file of 0 to 300, a
    // window of 100 to 500 becomes 100 to 300, and one of 400 to 500 first gives 400 to 300 and
    // then, by the crossing test, 0 to 300. With a file of 600 to 900, 400 to 500 gives 600 to 500
    // and ends as 600 to 900 through the second test.
    s.xmin = std::max(s.xmin, range.xMin);
    s.xmax = std::min(s.xmax, range.xMax);
    if (s.xmin > s.xmax) s.xmin = range.xMin;
    if (s.xmax < s.xmin) s.xmax = range.xMax;
    // For a one-dimensional input both limits are 0, and the same steps then turn any Y window
    // into 0 to 0.
    const double yLow = input_.Is2D() ? range.yMin : 0, yHigh = input_.Is2D() ? range.yMax : 0;
    s.ymin = std::max(s.ymin, yLow);
    s.ymax = std::min(s.ymax, yHigh);
    if (s.ymin > s.ymax) s.ymin = yLow;
    if (s.ymax < s.ymin) s.ymax = yHigh;
    const bool wasSetUp = setUp_;
    setUp_ = false;
    SetEditNumber(IDC_BI_XMIN, s.xmin, false);
    SetEditNumber(IDC_BI_XMAX, s.xmax, false);
    SetEditNumber(IDC_BI_YMIN, s.ymin, false);
    SetEditNumber(IDC_BI_YMAX, s.ymax, false);
    setUp_ = wasSetUp;
  }
  // Must come after inputValid_ is set, because CmCreateOutput returns at once without a valid
  // input. A cancelled file dialog passes through here as well.
  CmCreateOutput();
  SyncDimensionButtons();
  UpdateControls();
  ShowWait(true);
}

void TBiDlg::DeriveOutputNames() {
  // The copy comes first so that the output takes over the input's form and dimension; the derived
  // name then replaces the copied one.
  output_.CopyFrom(input_);
  const DerivedNames names = DerivePeakSearchNames(input_.GetFileNameString(), input_.IsTorva(),
                                                   input_.GetDimension());
  output_.SetFileNameString(names.output);
  resultName_ = names.result;
  // Derived names have passed no overwrite prompt, so MayReplace has to ask about them before a
  // search writes there.
  outputChosen_ = resultChosen_ = false;
  SetText(IDC_BI_OUTPUT_NAME, WithoutLastFolder(names.output));
  SetText(IDC_BI_RESULT_NAME, WithoutLastFolder(names.result));
}

void TBiDlg::CmBrowseOutput() {
  win::FileDialogData& data = OutputData(input_.GetDimension());
  data.fileName = output_.GetFileNameString();
  // The reverse of form = filterIndex - 1, so the dialog opens on the output's present form. After
  // the choice, the extension typed by the user outweighs the selected filter entry.
  data.filterIndex = output_.GetForm() + 1;
  if (TFileSaveDialog(this, data).Execute() != win::IDOK) return;
  data.filterIndex = FilterIndexOfPath(data.filter, data.fileName, data.filterIndex);
  G_spectre probe(input_.GetDimension(), 0, kKindWord);
  probe.SetForm(data.filterIndex - 1);
  // No header of the VEDR binary form is known: a model in that form could not be read back.
  if (probe.IsVedrBinary()) {
    MessageBox(kUnsupportedForm, kSpectrumCaption, win::MB_OK | win::MB_ICONINFORMATION);
    return;
  }
  output_.SetFileNameString(data.fileName);
  output_.SetForm(data.filterIndex - 1);
  outputChosen_ = true;
  SetText(IDC_BI_OUTPUT_NAME, WithoutLastFolder(data.fileName));
  searchDone_ = false;
  UpdateControls();
}

void TBiDlg::CmBrowseResult() {
  resultData_.fileName = resultName_;
  if (TFileSaveDialog(this, resultData_).Execute() != win::IDOK) return;
  resultName_ = resultData_.fileName;
  resultChosen_ = true;
  SetText(IDC_BI_RESULT_NAME, WithoutLastFolder(resultName_));
  // CmShowResults and PlotSpectrum read the file called resultName_, and no search has yet written
  // to the new name, so the results count as missing until the next run.
  searchDone_ = false;
  UpdateControls();
}

// Serves as the check box's handler and as the last step of CmBrowseInput. The earlier results are
// dropped because they were made with the other choice or for another input.
void TBiDlg::CmCreateOutput() {
  if (!setUp_ || !inputValid_) return;
  outputWanted_ = ControlById<TCheckBox>(IDC_BI_CREATE_OUTPUT)->IsChecked();
  Enable(IDC_BI_OUTPUT_NAME, outputWanted_);
  Enable(IDC_BI_OUTPUT_BROWSE, outputWanted_);
  searchDone_ = false;
  UpdateControls();
}

// An edited setting no longer matches the results on disk, so showing and plotting them is
// disabled until the search is run again.
void TBiDlg::EnSettingChanged() {
  if (!setUp_) return;
  searchDone_ = false;
  UpdateControls();
}

// Reads all the edits, including the Y ones that are disabled for a one-dimensional input, and has
// them checked against the spectrum's range. A result of 0 or more is the position of the first
// cell at fault, a negative one means that all passed. The background check box is taken over only
// after that.
bool TBiDlg::ValidateSettings() {
  std::array<double, kBiSettingCount> values{};
  for (int i = 0; i < kBiSettingCount; ++i) values[i] = CellDouble(Text(kBiSettingEdits[i]), kEditLimit);
  const int failed = ValidateBiSettings(values, CurrentSpectrum().range, CurrentBiSettings());
  if (failed >= 0) {
    char text[80];
    std::snprintf(text, sizeof text, "Error in the cell \"%s\"", kBiSettingCellNames[failed]);
    MessageBox(text, "Be accurately!", win::MB_OK | win::MB_ICONERROR);
    return false;
  }
  CurrentBiSettings().SubstractBackground =
      ControlById<TCheckBox>(IDC_BI_SUBTRACT)->IsChecked() ? 1 : 0;
  return true;
}

bool TBiDlg::MayReplace(const std::string& path, bool chosen) {
  std::error_code error;
  // The error-code form of exists does not throw; if the path cannot be examined it returns false,
  // and no question is asked.
  if (chosen || !std::filesystem::exists(path, error)) return true;
  return MessageBox("The file\n" + path + "\nexists already. Replace it?", kSpectrumCaption,
                    win::MB_YESNO | win::MB_ICONQUESTION) == win::IDYES;
}

// Every early return before the run leaves the earlier results usable, except a failed check of
// the settings, which clears searchDone_.
void TBiDlg::CmSearch() {
  if (!ValidateSettings()) {
    searchDone_ = false;
    UpdateControls();
    return;
  }
  int outputFlag = outputWanted_ ? 1 : 0;
  if (!MayReplace(resultName_, resultChosen_)) return;
  // Refusing to replace the result file cancels the search, but refusing to replace the output
  // spectrum only drops that file from this run; outputWanted_ and the check box stay as they are.
  if (outputFlag && !MayReplace(output_.GetFileNameString(), outputChosen_)) outputFlag = 0;
  const CalculationRun run(GetHandle());
  if (run.Refused()) return;
  ShowWait(false);
  PeakSearchSummary summary;
  {
    // The inner block closes the progress window before the controls are updated.
    win::Progress progress("BI", 0, kBiProgressDrop);
    // Esc stops the search between its rows and steps.
    const auto goOn = [&progress](int percent) {
      progress.SetPercent(percent);
      return !PollStopRequest();
    };
    // The search reports back through two callbacks: goOn moves the progress bar and returns false
    // once a stop is requested, and the other fills the "Work" fields while the search runs.
    lastSearchResult_ = RunPeakSearch(GetHandle(), input_, output_, resultName_, outputFlag, model_, goOn,
                                      [this](const PeakSearchCounts& counts) { ShowSearchCounts(counts); }, &summary);
  }
  // Only a positive result counts as a finished search; zero or a negative one leaves the result
  // buttons disabled.
  searchDone_ = lastSearchResult_ > 0;
  // Kept for PlotSpectrum, which may be called long after the search has returned.
  rowsWritten_ = summary.rowsWritten;
  areaSum_ = summary.areaSum;
  meanSigmaX_ = summary.meanSigmaX;
  meanSigmaY_ = summary.meanSigmaY;
  UpdateControls();
  ShowWait(true);
}

void TBiDlg::ShowSearchCounts(const PeakSearchCounts& c) {
  // A negative count stands for a number not known: it is shown as "wait" while it may still come
  // and as "-" after a stop.
  const auto number = [&c](int n) { return n >= 0 ? std::to_string(n) : std::string(c.stopped ? "-" : "wait"); };
  SetText(IDC_BI_LINE, number(c.line));
  SetText(IDC_BI_PEAKS, number(c.peaks));
  SetText(IDC_BI_PER_LINE, number(c.perLine));
  SetText(IDC_BI_ORIGIN, number(c.origin));
  SetText(IDC_BI_SEPARATE, number(c.separate));
  SetText(IDC_BI_FINAL, number(c.final));
  SetText(IDC_BI_PER_LINE_LABEL, c.profile ? "1d-peaks new =" : "peak/line =");
  for (int id : {IDC_BI_ORIGIN, IDC_BI_SEPARATE, IDC_BI_FINAL, IDC_BI_ORIGIN_LABEL, IDC_BI_SEPARATE_LABEL,
                 IDC_BI_FINAL_LABEL})
    if (TControl* control = GetControl(id)) control->Show(input_.Is2D());
}

void TBiDlg::CmShowResults() { OpenTextFileLinesWindow(this, resultName_); }

// Builds the window first and hands it to KeepPlotWindow only if BuildBiPlot succeeds. On failure
// the unique_ptr destroys the graph and the caller gets null; on success the returned pointer does
// not own the window.
TGraph* TBiDlg::PlotSpectrum(bool results) {
  auto graph = std::make_unique<TGraph>(nullptr, BiPlotKind(input_, results), input_.GetDimension(), false);
  // Borrows the model from model_, which keeps ownership. The structure is local, so BuildBiPlot
  // can use it only during the call.
  BiResultPlot content{resultName_, rowsWritten_, model_.get(), areaSum_, meanSigmaX_, meanSigmaY_};
  SpectrumHeader header = CurrentSpectrum().header;
  const SpectrumRange range = CurrentSpectrum().range;
  if (!BuildBiPlot(*graph, input_, header, range, results ? &content : nullptr)) return nullptr;
  return &KeepPlotWindow(std::move(graph));
}

// The program's manual (there is no help file of the dialog's own).
void TBiDlg::CmHelp() { OpenHelpPage("utilities.md#peak-search"); }
