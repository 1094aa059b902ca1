#pragma once
// TDecayCalculatorDlg: the common ground of the decay calculators (alpha decay, spontaneous
// fission, proton and cluster radioactivity). On the choose-a-nucleus dialog it adds the
// masses text, the state pictures of the decay channels, "Make it default" and the buttons
// "Ok", "Quit" and "Help". The calculators change their settings live while open, so that the
// rest of the program sees them at once; every end but OK (Quit, Esc, the title bar's close)
// puts back the settings the dialog watches. OK keeps them and, with "Make it default", writes
// the program INI file. The dialogs never change the current nucleus.

#include <functional>
#include <string>
#include <vector>

#include "dialogs/nuclides/CNSDlg.h"
#include "dialogs/nuclides/decay/QuitRestores.h"

enum DecayCalculatorIds : int {
  IDC_DECAY_MODE_TEXT = 2671,
  IDC_DECAY_MASSES_TEXT = 2670,
  IDC_DECAY_PROPERTIES_GROUP = 2672,
  IDC_DECAY_BOUND_PICTURE = 7343,
  IDC_DECAY_UNBOUND_PICTURE = 7344,
  IDC_DECAY_MAKE_DEFAULT = 10519,
  IDC_DECAY_HELP = 9,
};

// The dialog resources of the calculators.
inline constexpr int kProtonRadioactivityResource = 1059;
inline constexpr int kAlphaDecayResource = 1061;
inline constexpr int kClusterRadioactivityResource = 1062;
inline constexpr int kSpontaneousFissionResource = 1063;

// The masses the calculators use, as "Masses from :" shows them: "LDM #<formula>" with the
// calculation only; else the mass database ("[<file>]" for the user's mass-excess file) and
// " + LDM#<formula index>".
std::string DecayMassesText();
// A value as the calculators show it: printf of format, " " for the missing value -777.
std::string DecayValueText(const char* format, double value);

class TDecayCalculatorDlg : public TCNSDlg {
 public:
  // On the current nucleus, kind 1 (the user picks on the chart while the dialog waits).
  TDecayCalculatorDlg(TWindow* parent, const std::string& caption, int resource);

  void SetupWindow() override;
  void CmOk() override;
  void Destroy(int returnValue) override;
  void NucleusAccepted() override;

  // The "Properties from Database / Mass formula" group that the calculators fill.
  static constexpr int kPropertiesGroup = IDC_DECAY_PROPERTIES_GROUP;

 protected:
  // Recomputes every value shown; runs only once the controls are filled.
  virtual void ShowResults() = 0;
  // Fills the controls from the settings (in SetupWindow, before the first results).
  virtual void ShowSettings() {}

  // A setting that Quit puts back: its value now is kept until the dialog ends.
  template <class T>
  void RestoreOnQuit(T& setting) {
    restores_.Watch(setting);
  }
  // A setting handler: while the dialog is set up, runs change and recomputes.
  void ChangeSetting(const std::function<void()>& change);

  // A state picture with its caption in the given cell; ShowPicture shows or hides both.
  void AddStatePicture(int id, int picture, const std::string& caption, const TLayoutCell& cell);
  void ShowPicture(int id, bool show);
  // Shows the pictures of a channel state: bound (1) or unbound (-1) ids, none for 0.
  void ShowStatePictures(int state, int boundId, int unboundId);

  void SetText(int id, const std::string& text);
  std::string GetTextOf(int id) const;
  void ShowControl(int id, bool show);

  // Adds "Make it default" and the buttons; the calculators call it after their own controls.
  void AddButtons(int row);

  bool ready = false;

 private:
  QuitRestores restores_;
  std::vector<std::pair<int, TStatic*>> pictureCaptions_;
};
