#pragma once
// TOpticFitSettingsDlg ("Levmar minimization settings", resource 11056): the iteration limit,
// the bounds flag and the five options of the Levenberg-Marquardt optics fit (LevmarSettings),
// the demonstration of the fit library on its test problems, and the library's home page.
// OK and "Run minimization" take the cells into the settings; Cancel puts back the settings in
// force when the dialog opened, also after a demonstration run with edited ones.

#include <array>
#include <functional>
#include <string>

#include "platform/owl/Dialog.h"
#include "platform/owl/Geometry.h"
#include "platform/win/Shell.h"
#include "settings/OptimisationSettings.h"

inline constexpr int kOpticFitSettingsDialogResource = 11056;

// Control ids of the dialog.
enum OpticFitSettingsDlgIds {
  IDC_LEVMAR_ITERATIONS = 3001,
  IDC_LEVMAR_EXAMPLE = 3002,
  IDC_LEVMAR_RUN_SAMPLES = 3003,
  IDC_LEVMAR_BOUNDS = 3004,
  IDC_LEVMAR_OPTION0 = 3010,  // .. 3014: "tau", "epsilon 1", "epsilon 2", "epsilon 3", "delta"
  IDC_LEVMAR_LINK = 9,
  IDC_LEVMAR_MAKE_DEFAULT = 10519,
};

// The address that "levmar link" opens: the home page of the library whose interface the fit
// library follows. A setting of the program; empty, the button says that there is none.
inline constexpr const char* kDefaultLevmarHomePage = "https://users.ics.forth.gr/~lourakis/levmar/";
extern std::string LevmarHomePage;

class TOpticFitSettingsDlg : public TDialog {
 public:
  explicit TOpticFitSettingsDlg(TWindow* parent);

  void SetupWindow() override;
  // Takes the cells into LevmarSettings: the iteration limit at least 1, the example number
  // clamped to 0..15. A cell that holds no number is refused ("Check cells!"): nothing is
  // taken and the cell gets the focus; returns false then.
  bool ReadBack();
  void CmOk() override;
  void CmCancel() override;
  // Runs the demonstration problem in its four variants (analytic or finite-difference
  // Jacobian, without or with its box) into "LevMar <example> <Jacobian flag><box flag>.log" in
  // the results folder and shows each log in a text window. A log that cannot be written is
  // reported by name and ends the run; the windows already open stay.
  void CmRunSamples();
  void CmLevmarLink();

  // Opens an address in the desktop's browser (tests replace it).
  std::function<bool(const std::string&)> openDocument = win::OpenDocument;

  TEdit* iterationsEdit;
  TCheckBox* boundsBox;
  std::array<TEdit*, 5> optionEdits{};
  TEdit* exampleEdit;
  TButton* runButton;
  TButton* linkButton;
  TCheckBox* makeDefaultBox;

 private:
  LevmarSettingsRecord saved_;
};

// Where the log window of a demonstration variant (Jacobian flag * 2 + box flag) stands on a
// screen: with a = width / 10 and b = height / 14, 4a wide and 6b high, the four variants at
// (a, b), (5a, b), (a, 7b) and (5a, 7b).
TRect DemonstrationWindowFrame(int variant, const TSize& screen);

// The dialog, modally on parent (the optics fit's "Fit Options" and the main window's menu);
// IDOK or IDCANCEL.
int RunOpticFitSettings(TWindow* parent);
