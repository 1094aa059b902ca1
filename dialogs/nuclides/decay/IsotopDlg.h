#pragma once
// TIsotopDlg (resource 1016, modeless): what the program knows of one nuclide, and the isotope
// table behind the chart of nuclides. It changes a nuclide's decay-mode code and its
// discovery-history flag (each written to its file at once; a failed write is told and the
// change undone), the chart's display switches and the search threshold (live: "Quit" and Esc
// put back those of the opening, the title bar's close keeps them), the chart colours per decay
// mode (kept even by "Quit"), and runs the two bulk operations on the "Unknown" code 16: mark
// the particle-bound nuclides the table does not know, and undo that mark. It leads on to the
// decay analysis and to the branching ratios.

#include "dialogs/nuclides/CNSDlg.h"
#include "dialogs/nuclides/decay/QuitRestores.h"

enum IsotopDialogIds : int {
  IDC_ISO_DECAY_MODE = 2665,
  IDC_ISO_CHANGE = 2666,
  IDC_ISO_ATOMIC_MASS = 2667,
  IDC_ISO_SHOW_UNBOUND = 2668,
  IDC_ISO_SHOW_UNKNOWN = 2669,
  IDC_ISO_MASSES_TEXT = 2670,
  IDC_ISO_DECAY_TEXT = 2671,
  IDC_ISO_FORGET_UNKNOWN = 2672,
  IDC_ISO_SEARCH_BOUND = 2673,
  IDC_ISO_THRESHOLD = 2674,
  IDC_ISO_INCLUDE_PROTON = 2675,
  IDC_ISO_LOAD_MODES = 2676,
  IDC_ISO_ELEMENT_NAME = 2677,
  IDC_ISO_DISCOVERY = 2678,
  IDC_ISO_SEE_HISTORY = 2679,
  IDC_ISO_SHOW_DISCOVERY = 2680,
  IDC_ISO_DECAY_ANALYSIS = 2681,
  IDC_ISO_BRANCHING = 7199,
  IDC_ISO_COLOUR_MODE = 9190,
  IDC_ISO_BACKGROUND = 9192,
  IDC_ISO_FONT = 9193,
  IDC_ISO_LABEL = 9194,
  IDC_ISO_MAKE_DEFAULT = 10519,
  IDC_ISO_SELECTED_GROUP = 2682,
  IDC_ISO_PROPERTIES_GROUP = 2683,
  IDC_ISO_DISPLAY_GROUP = 2684,
  IDC_ISO_DISCOVERY_GROUP = 2685,
  IDC_ISO_UNKNOWN_GROUP = 2686,
  IDC_ISO_COLOURS_GROUP = 2687,
  IDC_ISO_ATOMIC_MASS_LABEL = 2688,
  IDC_ISO_ATOMIC_MASS_UNIT = 2689,
  IDC_ISO_SEARCH_OPTIONS_GROUP = 2690,
};
inline constexpr int kIsotopesResource = 1016;
inline constexpr int kIsotopesExtendedResource = 1064;
inline constexpr int kIsotopeBranchResource = 1065;
// The main window opens the discovery-history document of the current nucleus.
inline constexpr int kCmDiscoveryHistory = 19061;
// The decay-mode file of LoadDecayModeTable, in the work folder's "bin" folder.
inline constexpr const char* kDecayModeFileName = "nubtab03_mode.txt";

class TIsotopDlg : public TCNSDlg {
 public:
  explicit TIsotopDlg(TWindow* parent, int resource = kIsotopesResource);

  void SetupWindow() override;
  void CmOk() override;
  // The title bar's close: the chart is refreshed, the settings stay. (Esc is "Quit".)
  void CmCancel() override;
  void EvCommand(int id) override;
  void CheckNucleus(int forceReject) override;
  void NucleusAccepted() override;

  // Tells the main window that the chart changed and rebuilds an open navigation window.
  static void RefreshMainWindow();

  void CmChangeDecayMode();
  void CmQuit();
  void CmShowSwitches();
  void CmShowDiscovery();
  void CmIncludeProton();
  void EvThresholdChange();
  void CmDiscoveryFlag();
  void CmSeeHistory();
  void ShowColours();
  void CmColour(int swatchId);
  void CmForgetUnknown();
  void SearchParticleBound();
  void LoadDecayModeTable();
  void CmDecayAnalysis();
  void CmBranching();

  int GetDecayCode() const { return decayCode; }

 protected:
  // The nuclide of the cells as the current nucleus, fully stripped.
  void MakeCurrent();
  // Opens the next dialog (made on the current nucleus) modeless and closes this one.
  void HandOver(TDialog* next);

  int resultWord = 0;
  int decayCode = 0;
  bool ready = false;
  int colourMode = 0;
  int massDecayCode = 0;

 private:
  QuitRestores restores_;
};

// Stores code as the nuclide's isotope-table code and rewrites the isotope-table file; when the
// file cannot be written (the user is told) the former code comes back. Then the nuclide is
// the current nucleus, the chart is told, and the dialog's parent and then the dialog come to
// the front. Returns the code in force.
int ChangeIsotopeCode(TDialog& dialog, const Celement& nuclide, int code);
