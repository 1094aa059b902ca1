#pragma once
// The database-plot dialog "Choose a Plot Type" (resource 18333): the chain choice of the
// family, then one data set or the difference of two (models, mass tables, half-life
// sources, by kind), the kind's check box, a decay-mode filter, and for maps of the chart the
// colour scale: the internal values or the external ISO and ISOLIST files.

#include <string>
#include <vector>

#include "platform/owl/FileDialogs.h"
#include "plot/chains/DatabasePlotKinds.h"
#include "plot/dialogs/PlotCSDlg.h"

enum PlotCS2DBDlgIds {
  IDC_PLOTDB_CHECK = 7032,
  IDC_PLOTDB_DECAY_LIST = 7164,
  IDC_PLOTDB_DECAY_LABEL = 17164,
  IDC_PLOTDB_INTERNAL_COLOURS = 7221,
  IDC_PLOTDB_EXTERNAL_COLOURS = 7222,
  IDC_PLOTDB_ISO_BUTTON = 7223,
  IDC_PLOTDB_ISOLIST_BUTTON = 7224,
  IDC_PLOTDB_ISO_FRAME = 7225,
  IDC_PLOTDB_ISOLIST_FRAME = 7226,
  IDC_PLOTDB_COLOUR_GROUP = 17221,
  IDC_PLOTDB_ONE_SET = 7290,
  IDC_PLOTDB_DIFFERENCE = 7291,
  IDC_PLOTDB_FIRST_LIST = 7292,
  IDC_PLOTDB_SECOND_LIST = 7293,
  IDC_PLOTDB_SET_GROUP = 7294,
};

class TPlotCS2DB_Dlg : public TPlotCS2Dlg {
 public:
  // kind: DatabasePlotKind. Loads the remembered answers of the kind into the request.
  TPlotCS2DB_Dlg(TWindow* parent, int kind, CSPlotChoice& choice, CSPlotRequest& request);

  void SetupWindow() override;
  void LowerChanged() override;
  void UpperChanged() override;
  void ParityChanged() override;
  void DimensionChanged() override;
  void ConfirmChoice() override;

  int Kind() const { return kind_; }

  TGroupBox* setGroup;
  TRadioButton* oneSetButton;
  TRadioButton* differenceButton;
  TComboBox* firstList;
  TComboBox* secondList;
  TCheckBox* checkBox;
  TStatic* decayLabel;
  TComboBox* decayList;
  TGroupBox* colourGroup;
  TRadioButton* internalButton;
  TRadioButton* externalButton;
  TGroupBox* isoFrame;
  TButton* isoButton;
  TGroupBox* isoListFrame;
  TButton* isoListButton;

 private:
  void DifferenceChanged();
  void ColourSourceChanged();
  // Adds or removes the last entry "All methods" of a list as the rule asks.
  void FollowAllMethodsRule();
  void KeepAllMethods(TComboBox* list, std::size_t entries, bool offered);
  // A file-open dialog on a file-name slot; the button shows the chosen file's title.
  void ChooseFile(int slot, win::FileDialogData& data, TButton* button);
  bool ExternalMap() const;

  int kind_;
  win::FileDialogData isoData_;
  win::FileDialogData isoListData_;
};

// The user-folder "bin" folder the ISO and ISOLIST files are kept relative to.
std::string ColourFilesFolder();
// The absolute path of a file-name slot's entry (relative entries lie in that folder).
std::string AbsoluteColourFile(int slot);

// The chains of the fission-barrier plot: the dialog of kind 1 (check box hidden); false for
// Cancel. "All methods" becomes model 7.
struct BarrierChainChoice;
bool ChooseBarrierChains(TWindow* parent, BarrierChainChoice& chains);
