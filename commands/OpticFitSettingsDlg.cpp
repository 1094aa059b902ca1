/*
 * Edits the settings of the levmar fit library and runs its test problems with them. SetupWindow
 * copies LevmarSettings into the controls and keeps the opening state in saved_; ReadBack checks
 * the cells and writes them back. Both Ok and the test run pass through ReadBack, so a test run
 * already changes the shared settings, and Cancel restores them from saved_. Each test run writes
 * up to four logs and opens them in windows tiled by DemonstrationWindowFrame.
 */
#include "commands/OpticFitSettingsDlg.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "documents/startup/FileNameTable.h"
#include "numerics/levmar/LevmarDemo.h"
#include "physics/FormatText.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/Paths.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/ScrollWindow.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/win/WriteFailure.h"
#include "settings/MakeDefaultMask.h"

std::string LevmarHomePage = kDefaultLevmarHomePage;

namespace {

using K = TControlKind;
constexpr const char* kNumberFilter = "0-9.+eE -";
// Limits the characters, not the form: 1-2 can be typed, but CellWholeNumber refuses it because
// "-2" is left over after the 1.
constexpr const char* kWholeNumberFilter = "0-9+ -";
constexpr int kNumberCharacters = 15;

enum GroupIds {
  G_OPTIONS = 90001,
  G_DEMONSTRATION = 90002,
};

// The five options: cell name, default as shown, meaning.
struct OptionRow {
  const char* name;
  const char* defaultText;
  const char* meaning;
};
// The order is shared with LevmarSettings.options and with the edit ids counted from
// IDC_LEVMAR_OPTION0, so rows cannot be moved alone. The names also identify a cell in ReadBack's
// message; the defaults are only displayed.
const OptionRow kOptionRows[5] = {
    {"tau", "1e-03", "initial damping  mu / max [J^T J]_ii"},
    {"epsilon 1", "1e-15", "stop on the gradient  ||J^T e||_inf"},
    {"epsilon 2", "1e-15", "stop on the relative step  ||Dp||_2"},
    {"epsilon 3", "1e-20", "stop on the error  ||e||_2"},
    {"delta", "1e-06", "difference step *"},
};

// The controls above the options, and those below them.
const TControlRow kRowsAbove[] = {
    {-1, K::kStatic, "Maximum number of iterations =", {0, 0, 0}},
    {IDC_LEVMAR_ITERATIONS, K::kEdit, "", {0, 0, 1}, kWholeNumberFilter, kNumberCharacters},
    {IDC_LEVMAR_BOUNDS, K::kCheckBox, "Use  Lower && Upper bounds ", {0, 1, 0, 1, 2}},
    {G_OPTIONS, K::kGroupBox, "Options", {0, 2, 0, 1, 2}},
    {-1, K::kStatic, "default", {G_OPTIONS, 0, 2}},
};
// The note takes row 6 of the options frame because the heading fills row 0 and the five options
// rows 1 to 5.
const TControlRow kRowsBelow[] = {
    {-1, K::kStatic, "*  delta -- difference approximation step, used only in the Bounds mode;\n"
                     "   a negative delta selects central differences with the step |delta|",
     {G_OPTIONS, 6, 0, 1, 4}},
    {G_DEMONSTRATION, K::kGroupBox, "Test problems of the fit library", {0, 3, 0, 1, 2}},
    {-1, K::kStatic, "Choose example =", {G_DEMONSTRATION, 0, 0}},
    {IDC_LEVMAR_EXAMPLE, K::kEdit, "", {G_DEMONSTRATION, 0, 1}, kWholeNumberFilter, 4},
    {-1, K::kStatic, "(0-15)", {G_DEMONSTRATION, 0, 2}},
    {IDC_LEVMAR_RUN_SAMPLES, K::kButton, "Run minimization", {G_DEMONSTRATION, 1, 0, 1, 2}},
    {IDC_LEVMAR_LINK, K::kButton, "levmar link", {G_DEMONSTRATION, 1, 2}},
    {IDC_LEVMAR_MAKE_DEFAULT, K::kCheckBox, "Make default", {0, 4, 0}},
};

// The whole text as a whole number within the range of int.
std::optional<int> CellWholeNumber(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would reject
  // a good number.
  errno = 0;
  const long value = std::strtol(begin, &end, 10);
  // An empty cell leaves end at begin. The int limits matter where long is wider: 3000000000 fits
  // a 64-bit long and is still refused.
  if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX) return std::nullopt;
  while (*end == ' ') ++end;
  // Trailing blanks are accepted, so "12 " gives 12 while "12 3" is refused.
  if (*end != '\0') return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

TOpticFitSettingsDlg::TOpticFitSettingsDlg(TWindow* parent)
    : TDialog(parent, "Levmar minimization settings") {
  CreateControls(this, kRowsAbove);
  for (int k = 0; k < 5; ++k) {
    const OptionRow& option = kOptionRows[k];
    const int row = k + 1;
    CreateControl(this, {-1, K::kStatic, option.name, {G_OPTIONS, row, 0}});
    CreateControl(this, {IDC_LEVMAR_OPTION0 + k, K::kEdit, "", {G_OPTIONS, row, 1}, kNumberFilter,
                         kNumberCharacters});
    CreateControl(this, {-1, K::kStatic, option.defaultText, {G_OPTIONS, row, 2}});
    CreateControl(this, {-1, K::kStatic, option.meaning, {G_OPTIONS, row, 3}});
  }
  CreateControls(this, kRowsBelow);
  // The pointers can be fetched only now, after both tables and the option rows have created their
  // controls.
  iterationsEdit = ControlById<TEdit>(IDC_LEVMAR_ITERATIONS);
  boundsBox = ControlById<TCheckBox>(IDC_LEVMAR_BOUNDS);
  for (std::size_t k = 0; k < optionEdits.size(); ++k)
    optionEdits[k] = ControlById<TEdit>(IDC_LEVMAR_OPTION0 + static_cast<int>(k));
  exampleEdit = ControlById<TEdit>(IDC_LEVMAR_EXAMPLE);
  runButton = ControlById<TButton>(IDC_LEVMAR_RUN_SAMPLES);
  linkButton = ControlById<TButton>(IDC_LEVMAR_LINK);
  makeDefaultBox = ControlById<TCheckBox>(IDC_LEVMAR_MAKE_DEFAULT);
  // Before creation, so that the layout makes room for the caption.
  const bool haveAddress = !LevmarHomePage.empty();
  linkButton->SetText(haveAddress ? "levmar link" : "levmar link: no address set");
  linkButton->EnableWindow(haveAddress);
  new TButton(this, win::IDOK, "Ok", true);
  new TButton(this, win::IDCANCEL, "Cancel");

  SetCommandHandler(IDC_LEVMAR_RUN_SAMPLES, [this] { CmRunSamples(); });
  SetCommandHandler(IDC_LEVMAR_LINK, [this] { CmLevmarLink(); });
}

void TOpticFitSettingsDlg::SetupWindow() {
  TDialog::SetupWindow();
  const LevmarSettingsRecord& s = LevmarSettings;
  // Copied before ReadBack can alter the record, so Cancel returns to the state at opening.
  saved_ = s;
  makeDefaultBox->SetCheck(BF_UNCHECKED);
  boundsBox->SetChecked(s.bounds != 0);
  iterationsEdit->SetText(FormatText("%d", s.iterations));
  exampleEdit->SetText(FormatText("%d", s.example));
  for (std::size_t k = 0; k < optionEdits.size(); ++k)
    optionEdits[k]->SetText(FormatText("%.2e", s.options[k]));
}

// Reads every number into locals before the first assignment, so a refused cell leaves
// LevmarSettings untouched. Numbers out of range are adjusted without a message: 0 iterations
// become 1 and example -3 becomes 0, while the cells keep what was typed.
bool TOpticFitSettingsDlg::ReadBack() {
  const auto refuse = [this](TEdit* edit, const char* cell, const char* kind) {
    MessageBox(FormatText("The cell \"%s\" holds \"%s\", which is not %s.", cell,
                          edit->GetText().c_str(), kind),
               "Check cells!", win::MB_OK | win::MB_ICONERROR);
    // Focus and selection let the user overtype the refused entry at once.
    edit->SetFocus();
    edit->SelectAll();
    return false;
  };
  const std::optional<int> iterations = CellWholeNumber(iterationsEdit->GetText());
  if (!iterations) return refuse(iterationsEdit, "Maximum number of iterations", "a whole number");
  const std::optional<int> example = CellWholeNumber(exampleEdit->GetText());
  if (!example) return refuse(exampleEdit, "Choose example", "a whole number");
  std::array<double, 5> options{};
  for (std::size_t k = 0; k < options.size(); ++k) {
    const std::optional<double> value = ReadWholeNumber(optionEdits[k]->GetText());
    if (!value) return refuse(optionEdits[k], kOptionRows[k].name, "a number");
    options[k] = *value;
  }

  LevmarSettingsRecord& s = LevmarSettings;
  s.bounds = boundsBox->IsChecked() ? 1 : 0;
  s.iterations = std::max(1, *iterations);
  s.example = std::clamp(*example, 0, kLastLevmarExample);
  s.options = options;
  return true;
}

void TOpticFitSettingsDlg::CmOk() {
  if (!ReadBack()) return;
  // Reached only after a successful ReadBack, so refused input never marks the settings as
  // default.
  if (makeDefaultBox->IsChecked()) SetMakeDefaultBit2(kMakeDefaultLevmar);
  CloseWindow(win::IDOK);
}

void TOpticFitSettingsDlg::CmCancel() {
  LevmarSettings = saved_;
  TDialog::CmCancel();
}

// Runs the chosen example for both values of each flag, whatever the bounds box says; example 3
// gives the logs "LevMar 3 00.log", "01", "10" and "11". The first file failure ends the series,
// leaving the windows already opened.
void TOpticFitSettingsDlg::CmRunSamples() {
  if (!ReadBack()) return;
  const LevmarSettingsRecord& s = LevmarSettings;
  const TSize screen = TScrollWindow::ScreenSize();
  for (int jacobian = 0; jacobian <= 1; ++jacobian)
    for (int box = 0; box <= 1; ++box) {
      std::string path = FormatText("LevMar %d %d%d.log", s.example, jacobian, box);
      AppendPath(path, FileNameText(kSlotFitLogFolder));
      std::ofstream log(path);
      if (!log) win::NoteWriteFailure(path, errno);
      if (log) {
        // Jacobian flag 0 is the analytic Jacobian, 1 finite differences.
        LevmarDemo(log, s.example, jacobian, box, s.iterations, s.options.data());
        // Buffered text may reach the disk only on closing, so the stream is tested again
        // afterwards; the check below then covers failed opening and failed writing alike.
        log.close();
        if (!log) win::NoteWriteFailure(path, errno);
      }
      if (!log) {
        MessageBox(win::WriteFailureText("The log file of the test problem could not be written:", path),
                   "Run minimization", win::MB_OK | win::MB_ICONERROR);
        return;
      }
      OpenTextFileWindow(this, path, DemonstrationWindowFrame(2 * jacobian + box, screen));
    }
}

void TOpticFitSettingsDlg::CmLevmarLink() {
  if (LevmarHomePage.empty()) return;
  if (!openDocument(LevmarHomePage))
    MessageBox("No browser could be started to open\n" + LevmarHomePage, "levmar link",
               win::MB_OK | win::MB_ICONWARNING);
}

// Variants 0 to 3 fill a two-by-two grid, left to right and then down. On a 1920 x 1120 screen a =
// 192 and b = 80, so variant 3 starts at 960, 560 and measures 768 x 480. Neighbours touch, since
// a + 4a = 5a and b + 6b = 7b, and a margin of one a or b remains around the grid.
TRect DemonstrationWindowFrame(int variant, const TSize& screen) {
  const int a = screen.cx / 10;
  const int b = screen.cy / 14;
  const int left = variant % 2 == 0 ? a : 5 * a;
  const int top = variant / 2 == 0 ? b : 7 * b;
  return TRect(TPoint{left, top}, TSize{4 * a, 6 * b});
}

int RunOpticFitSettings(TWindow* parent) { return TOpticFitSettingsDlg(parent).Execute(); }
