#pragma once
// TShowRateDlg ("Transmission statistics dialog"): for one nucleus and one reaction mechanism,
// the factors of one block of the line ("INTO this BLOCK"), their products from the start of
// the line ("AFTER this BLOCK"), the rates lost in the block and behind it, their sums over the
// charge states and the reactions of the nucleus, the statistics of a distribution behind the
// block and of the energy lost in its material. Modeless: every change of nucleus, charges,
// reaction, block or quantity recalculates and refills at once, and so does a change of the
// set-up (a mechanism chosen in the main window meanwhile becomes the one shown and the one
// kept at closing). It finds the records of its nucleus in the result list each time it fills
// (the list may have been cleared or sorted meanwhile) and closes when the line it lists
// changes. A block the nucleus's transport did not reach shows "-": a nucleus the calculation
// did not transport (too small a cross section, not calculated on the chart) has no figure at
// any block, as in its statistics window.

#include <memory>
#include <vector>

#include "dialogs/nuclides/CN2Dlg.h"
#include "separator/LineChange.h"
#include "separator/SetupChange.h"

class BLOCK;
class Ccalc;

inline constexpr int kTransmissionStatisticsResource = 1068;
inline constexpr int kCmTransmissionStatistics = 18873;

enum TransmissionStatisticsIds {
  IDC_STAT_BLOCK_LIST = 693,
  IDC_STAT_REACTION_LIST = 5695,
  IDC_STAT_QUANTITY_LIST = 23700,
  IDC_STAT_QUANTITY_UNIT = 23705,
  IDC_STAT_PLOT = 23715,
  IDC_STAT_PREVIOUS_BLOCK = 23250,
  IDC_STAT_NEXT_BLOCK = 23251,
  // AFTER this block
  IDC_STAT_PRODUCTION_RATE = 23217,
  IDC_STAT_CHARGE_STATES_SUM = 23216,
  IDC_STAT_REACTIONS_SUM = 23242,
  IDC_STAT_AFTER_TOTAL = 23215,
  IDC_STAT_AFTER_SPATIAL = 23214,
  IDC_STAT_AFTER_ANGULAR = 23213,
  IDC_STAT_AFTER_UNREACTED = 23212,
  IDC_STAT_AFTER_UNSTOPPED = 23211,
  IDC_STAT_AFTER_CHARGE_RATIO = 23210,
  IDC_STAT_AFTER_SECONDARY = 23218,
  IDC_STAT_SHARE_RATE = 23732,
  IDC_STAT_SHARE_CHARGE_STATES = 23731,
  IDC_STAT_SHARE_REACTIONS = 23730,
  // INTO this block
  IDC_STAT_LOST_EVENTS = 23209,
  IDC_STAT_LOST_CHARGE_STATES = 23208,
  IDC_STAT_LOST_REACTIONS = 23243,
  IDC_STAT_INTO_TOTAL = 23207,
  IDC_STAT_INTO_X_SPACE = 23206,
  IDC_STAT_INTO_Y_SPACE = 23205,
  IDC_STAT_INTO_X_ANGULAR = 23204,
  IDC_STAT_INTO_Y_ANGULAR = 23200,
  IDC_STAT_INTO_UNREACTED = 23203,
  IDC_STAT_INTO_UNSTOPPED = 23202,
  IDC_STAT_INTO_CHARGE_RATIO = 23201,
  IDC_STAT_INTO_SECONDARY = 23219,
  // distribution and energy loss: mean, max, FWHM, standard deviation
  IDC_STAT_DISTRIBUTION_MEAN = 23701,
  IDC_STAT_ENERGY_LOSS_MEAN = 23708,
};

// While the dialog is open StatisticsDialogOpen (dialogs/blocks/line/LineEditorFlags.h) is set.
class TShowRateDlg : public TCN2Dlg {
 public:
  TShowRateDlg(TWindow* parent, Creglage* nucleus);
  ~TShowRateDlg() override;

  void SetupWindow() override;
  void NucleusAccepted() override;
  void CmCancel() override;
  void CmOk() override { CmCancel(); }

  void FillStatistics();
  void CmPlotEnergyLoss();
  void CmPreviousBlock();
  void CmNextBlock();

  // The set-up changed: the block list, the mechanism and the figures follow. A nucleus typed
  // wrong meanwhile cannot be calculated: the figures are blanked and the caption says that
  // they are out of date until the next calculation.
  void FollowSetup();
  bool IsOutOfDate() const { return calculatedAt_ != SetupChangeCount(); }

  // The result-list index of the record shown at the last fill (-1: the scratch record).
  int GetRecordIndex() const { return recordIndex_; }
  const std::vector<int>& ChargeStateRecords() const { return chargeStates_; }
  const std::vector<int>& ReactionRecords() const { return reactions_; }

 private:
  void CbnReactionChanged();
  void CbnQuantityChanged();
  void SetValue(int id, const char* format, double value);
  void SetText(int id, const std::string& text);
  void ShowControls(std::initializer_list<int> ids, bool show);
  void FillDistribution(BLOCK* block, const Ccalc& record, double after);
  void FillEnergyLoss(BLOCK* block, const Ccalc& record, double into);
  void FillSums(BLOCK* block, double into, double after, double all, bool reached);
  // The records of the nucleus and mechanism in the result list as it is now.
  void FindShownRecords();
  void FillBlockList();
  void BlankFigures();

  bool ready_ = false;
  bool setUp_ = false;
  int savedMechanism_ = 0;
  int mechanism_ = 0;  // the mechanism shown
  bool plotRequest_ = false;
  int recordIndex_ = -1;
  std::vector<int> chargeStates_;
  std::vector<int> reactions_;
  TComboBox* blockList_;
  TComboBox* reactionList_;
  TComboBox* quantityList_;
  std::vector<int> figureIds_;  // the static texts that show numbers
  unsigned calculatedAt_ = 0;   // the set-up change count of the last calculation
  LineWatch lineWatch_;
  SetupWatch setupWatch_;
};

// Opens the dialog modeless on a copy of the nucleus (it deletes itself when closed).
void OpenTransmissionStatistics(TWindow* parent, const Creglage& nucleus);
