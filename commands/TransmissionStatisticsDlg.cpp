#include "commands/TransmissionStatisticsDlg.h"

#include <algorithm>
#include <string>

#include "commands/core/TransmissionStatistics.h"
#include "dialogs/blocks/line/LineEditorFlags.h"
#include "distributions/distribution2.h"
#include "documents/summary/SettingsSummary.h"
#include "physics/CalculationRun.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "platform/win/MainWindowCommands.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"
#include "separator/Block.h"
#include "settings/MechanismOptions.h"
#include "transport/NucleusTransmission.h"
#include "transport/RunState.h"
#include "transport/TransportDriver.h"
#include "transport/records/CalcList.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr int kOk = 1;
constexpr int kQuit = 2;
constexpr int kBlockGroup = 23790;
constexpr int kIntoGroup = 23791;
constexpr int kAfterGroup = 23792;
constexpr int kDistributionGroup = 23793;
constexpr int kEnergyLossGroup = 23720;  // its four labels 23721 .. 23724
constexpr int kLeftArrowPicture = 13399;
constexpr int kRightArrowPicture = 13398;
constexpr int kPlotPicture = 18591;
constexpr int kMechanismTwoBody = 7;
constexpr int kMechanismIsol = 8;
constexpr double kFwhmPerSigma = 2.3548;

const char* const kMechanismNames[] = {
    "Projectile Fragmentation",  "Fusion -> Residual",        "Fusion -> Fission",
    "Coulomb fission",           "Abrasion-Fission (Low Ex)", "Abrasion-Fission (Mid Ex)",
    "Abrasion-Fission (High Ex)", "Two body reaction",        "ISOL method",
};

// Label ids of the rows that hide (label and unit); -1: none.
struct RowIds {
  int label = -1;
  int unit = -1;
};

const char* const kFigureLabels[] = {"mean* =", "max =", "FWHM=", "St.Dev.="};

constexpr const char* kCaption = "Transmission statistics dialog";
// The figure of a block the transport did not reach.
constexpr const char* kNotReached = "-";

// The nucleus a modeless dialog edits: its own, as OK (which would write it back) is hidden.
Creglage StatisticsNucleus(0, 0);

}  // namespace

TShowRateDlg::TShowRateDlg(TWindow* parent, Creglage* nucleus)
    : TCN2Dlg(parent, nucleus, kCaption, kNucleusKindWaitingPick, nullptr, kTransmissionStatisticsResource),
      savedMechanism_(MechanismOptions.reaction),
      lineWatch_([this](const BLOCK*) {
        if (IsCreated()) CmCancel();
      }),
      setupWatch_([this] { FollowSetup(); }) {
  (new TGroupBox(this, kBlockGroup, "Block and reaction"))->SetLayoutCell({0, 0, 1});
  blockList_ = new TComboBox(this, IDC_STAT_BLOCK_LIST);
  blockList_->SetLayoutCell({kBlockGroup, 0, 0});
  (new TGlyphButton(this, IDC_STAT_PREVIOUS_BLOCK, "<", kLeftArrowPicture))->SetLayoutCell({kBlockGroup, 0, 1});
  (new TGlyphButton(this, IDC_STAT_NEXT_BLOCK, ">", kRightArrowPicture))->SetLayoutCell({kBlockGroup, 0, 2});
  reactionList_ = new TComboBox(this, IDC_STAT_REACTION_LIST);
  reactionList_->SetLayoutCell({kBlockGroup, 1, 0});
  (new TStatic(this, -1, "* - calculated by\n\"Distribution\" method"))->SetLayoutCell({0, 1, 1});

  // One row: label, value (initial "--"), unit; rows that hide carry label and unit ids.
  const auto row = [this](int group, int r, const char* label, int valueId, const char* unit, RowIds ids = {}) {
    (new TStatic(this, ids.label, label))->SetLayoutCell({group, r, 0});
    (new TStatic(this, valueId, "--"))->SetLayoutCell({group, r, 1});
    (new TStatic(this, ids.unit, unit))->SetLayoutCell({group, r, 2});
    figureIds_.push_back(valueId);
  };
  (new TGroupBox(this, kIntoGroup, "INTO this BLOCK"))->SetLayoutCell({0, 2, 0});
  row(kIntoGroup, 0, "Lost events", IDC_STAT_LOST_EVENTS, "pps");
  row(kIntoGroup, 1, "Lost charge states", IDC_STAT_LOST_CHARGE_STATES, "pps", {23229, 23228});
  row(kIntoGroup, 2, "Lost all \"reaction\" events", IDC_STAT_LOST_REACTIONS, "pps");
  row(kIntoGroup, 3, "Total transmission", IDC_STAT_INTO_TOTAL, "%");
  row(kIntoGroup, 4, "X space transmission", IDC_STAT_INTO_X_SPACE, "%");
  row(kIntoGroup, 5, "Y space transmission", IDC_STAT_INTO_Y_SPACE, "%");
  row(kIntoGroup, 6, "X angular transmission", IDC_STAT_INTO_X_ANGULAR, "%");
  row(kIntoGroup, 7, "Y angular transmission", IDC_STAT_INTO_Y_ANGULAR, "%");
  row(kIntoGroup, 8, "Unreacted in mater.", IDC_STAT_INTO_UNREACTED, "%", {23220, 23221});
  row(kIntoGroup, 9, "Unstopped in mater.", IDC_STAT_INTO_UNSTOPPED, "%", {23222, 23223});
  row(kIntoGroup, 10, "Q (charge) ratio", IDC_STAT_INTO_CHARGE_RATIO, "%", {23224, 23225});
  row(kIntoGroup, 11, "Secondary Reactions", IDC_STAT_INTO_SECONDARY, "%", {23226, 23227});

  (new TGroupBox(this, kAfterGroup, "AFTER this BLOCK"))->SetLayoutCell({0, 2, 1});
  (new TStatic(this, -1, "Rate/All %"))->SetLayoutCell({kAfterGroup, 0, 3});
  row(kAfterGroup, 1, "Production rate", IDC_STAT_PRODUCTION_RATE, "pps");
  row(kAfterGroup, 2, "Sum of charge states", IDC_STAT_CHARGE_STATES_SUM, "pps", {23231, 23230});
  row(kAfterGroup, 3, "Sum of all \"reactions\"", IDC_STAT_REACTIONS_SUM, "pps");
  (new TStatic(this, IDC_STAT_SHARE_RATE, "--"))->SetLayoutCell({kAfterGroup, 1, 3});
  (new TStatic(this, IDC_STAT_SHARE_CHARGE_STATES, "--"))->SetLayoutCell({kAfterGroup, 2, 3});
  (new TStatic(this, IDC_STAT_SHARE_REACTIONS, "--"))->SetLayoutCell({kAfterGroup, 3, 3});
  figureIds_.insert(figureIds_.end(), {IDC_STAT_SHARE_RATE, IDC_STAT_SHARE_CHARGE_STATES, IDC_STAT_SHARE_REACTIONS});
  row(kAfterGroup, 4, "Total transmission", IDC_STAT_AFTER_TOTAL, "%");
  row(kAfterGroup, 5, "Spatial transmission", IDC_STAT_AFTER_SPATIAL, "%");
  row(kAfterGroup, 6, "Angular transmission", IDC_STAT_AFTER_ANGULAR, "%");
  row(kAfterGroup, 7, "Unreacted in mater.", IDC_STAT_AFTER_UNREACTED, "%");
  row(kAfterGroup, 8, "Unstopped in mater.", IDC_STAT_AFTER_UNSTOPPED, "%");
  row(kAfterGroup, 9, "Q (charge) ratio", IDC_STAT_AFTER_CHARGE_RATIO, "%");
  row(kAfterGroup, 10, "Secondary Reactions", IDC_STAT_AFTER_SECONDARY, "%");

  (new TGroupBox(this, kDistributionGroup, "Distribution behind the block"))->SetLayoutCell({0, 3, 0});
  quantityList_ = new TComboBox(this, IDC_STAT_QUANTITY_LIST);
  quantityList_->SetLayoutCell({kDistributionGroup, 0, 0});
  (new TStatic(this, IDC_STAT_QUANTITY_UNIT, "mm"))->SetLayoutCell({kDistributionGroup, 0, 1});
  (new TGroupBox(this, kEnergyLossGroup, "Energy loss in the block [MeV]"))->SetLayoutCell({0, 3, 1});
  for (int k = 0; k < 4; ++k) {
    (new TStatic(this, -1, kFigureLabels[k]))->SetLayoutCell({kDistributionGroup, k + 1, 0});
    (new TStatic(this, IDC_STAT_DISTRIBUTION_MEAN + k, "--"))->SetLayoutCell({kDistributionGroup, k + 1, 1});
    (new TStatic(this, kEnergyLossGroup + 1 + k, kFigureLabels[k]))->SetLayoutCell({kEnergyLossGroup, k, 0});
    (new TStatic(this, IDC_STAT_ENERGY_LOSS_MEAN + k, "--"))->SetLayoutCell({kEnergyLossGroup, k, 1});
    figureIds_.insert(figureIds_.end(), {IDC_STAT_DISTRIBUTION_MEAN + k, IDC_STAT_ENERGY_LOSS_MEAN + k});
  }
  (new TGlyphButton(this, IDC_STAT_PLOT, "Plot", kPlotPicture))->SetLayoutCell({kEnergyLossGroup, 4, 0});
  (new TButton(this, kOk, "OK"))->SetLayoutCell({0, 4, 0});
  (new TButton(this, kQuit, "Quit"))->SetLayoutCell({0, 4, 1});

  SetCommandHandler(IDC_STAT_BLOCK_LIST, [this] { FillStatistics(); });
  SetCommandHandler(IDC_STAT_REACTION_LIST, [this] { CbnReactionChanged(); });
  SetCommandHandler(IDC_STAT_QUANTITY_LIST, [this] { CbnQuantityChanged(); });
  SetCommandHandler(IDC_STAT_PLOT, [this] { CmPlotEnergyLoss(); });
  SetCommandHandler(IDC_STAT_PREVIOUS_BLOCK, [this] { CmPreviousBlock(); });
  SetCommandHandler(IDC_STAT_NEXT_BLOCK, [this] { CmNextBlock(); });
  StatisticsDialogOpen = true;
}

TShowRateDlg::~TShowRateDlg() { StatisticsDialogOpen = false; }

void TShowRateDlg::SetupWindow() {
  ready_ = false;
  TCN2Dlg::SetupWindow();
  GetControl(kOk)->Show(false);  // only "Quit" closes
  savedMechanism_ = MechanismOptions.reaction;
  FillBlockList();
  for (const char* name : kMechanismNames) reactionList_->AddString(name);
  reactionList_->SetSelIndex(MechanismOptions.reaction);  // no selection for a secondary reaction
  for (const StatisticsQuantity& q : StatisticsQuantities()) quantityList_->AddString(q.entry);
  StatisticsQuantityChoice = std::clamp(StatisticsQuantityChoice, 0, kStatisticsQuantityCount - 1);
  quantityList_->SetSelIndex(StatisticsQuantityChoice);
  setUp_ = true;
  ready_ = true;
  NucleusAccepted();
  CbnQuantityChanged();
}

void TShowRateDlg::NucleusAccepted() {
  if (!setUp_ || !ready_ || GetNucleusState() == kNucleusInvalid) return;
  const CalculationRun run(GetHandle());
  if (run.Refused()) return;
  ScratchCalc.ClearResults();
  const int selected = reactionList_->GetSelIndex();
  // A secondary-reaction mechanism at opening has no entry: it stays in force.
  const int mechanism = selected >= 0 ? selected : MechanismOptions.reaction;
  MechanismOptions.reaction = mechanism;
  mechanism_ = mechanism;
  if (mechanism != kMechanismTwoBody && mechanism != kMechanismIsol) {
    CurrentNucleus.Assign(*charges);
    CalcNucleusTransmission(GetHandle(), 0, false);
    // A nucleus the calculation did not transport (not made, not calculated on the chart) is
    // not transported here either: the dialog shows what the nucleus's statistics window shows.
    const bool calculated = FindCalcRecord(*charges, kSameNuclideAndMechanism, mechanism) >= 0 ||
                            (ScratchCalc.IsSameNuclide(*charges) && ScratchCalc.HoldsFigure(kHeadColumns));
    ScratchCalc.AssignState(*charges);
    ScratchCalc.SetReactionMechanism(mechanism);
    if (calculated) RunTransport(ScratchCalc, true);
    // The result list may hold the nucleus now: the chart and the windows of results hear of it.
    PostMainWindowCommand(kCmIsoTableChanged);
  }
  calculatedAt_ = SetupChangeCount();
  SetCaption(kCaption);
  FillStatistics();
}

void TShowRateDlg::FollowSetup() {
  if (!setUp_) return;
  if (MechanismOptions.reaction != mechanism_) {
    savedMechanism_ = MechanismOptions.reaction;
    reactionList_->SetSelIndex(MechanismOptions.reaction);  // no entry for a secondary reaction
  }
  FillBlockList();
  NucleusAccepted();
  if (!IsOutOfDate()) return;
  BlankFigures();
  SetCaption(std::string(kCaption) + "  (out of date)");
}

void TShowRateDlg::FillBlockList() {
  const int selected = blockList_->GetSelIndex();
  blockList_->ClearList();
  for (const BLOCK* b : StatisticsBlocks()) blockList_->AddString(b->GetName());
  blockList_->SetSelIndex(std::clamp(selected, 0, std::max(0, blockList_->GetCount() - 1)));
}

void TShowRateDlg::BlankFigures() {
  for (int id : figureIds_) SetText(id, "--");
}

void TShowRateDlg::FindShownRecords() {
  const bool calculated = mechanism_ != kMechanismTwoBody && mechanism_ != kMechanismIsol;
  recordIndex_ = calculated ? FindCalcRecord(*charges, kSameStateAndMechanism, mechanism_) : -1;
  const NucleusRecordLists lists = CollectNucleusRecords(Ccalc(*charges), mechanism_);
  reactions_ = lists.reactions;
  chargeStates_ = lists.chargeStates;
}

void TShowRateDlg::SetValue(int id, const char* format, double value) { SetText(id, FormattedNumber(format, value)); }

void TShowRateDlg::SetText(int id, const std::string& text) { ControlById<TStatic>(id)->SetText(text); }

void TShowRateDlg::ShowControls(std::initializer_list<int> ids, bool show) {
  for (int id : ids) GetControl(id)->Show(show);
}

void TShowRateDlg::FillStatistics() {
  if (!setUp_) return;
  if (IsOutOfDate()) {  // the records and distributions of an earlier set-up
    BlankFigures();
    plotRequest_ = false;
    return;
  }
  FindShownRecords();
  BLOCK* block = StatisticsBlockAt(blockList_->GetSelIndex());
  const Ccalc& record = recordIndex_ >= 0 ? *CalcList.At(recordIndex_) : ScratchCalc;
  if (block == nullptr) {
    FillDistribution(nullptr, record, 0.0);
    plotRequest_ = false;
    return;
  }
  // A block the transport did not reach holds no figure of the nucleus.
  const bool reached = TransportReachedBlock(record, block);
  const auto percent = [this, reached](int id, double fraction) {
    if (reached)
      SetValue(id, "%.2f", 100.0 * fraction);
    else
      SetText(id, kNotReached);
  };
  const BlockFactors own = FactorsOfBlock(record, block);
  percent(IDC_STAT_INTO_TOTAL, own.total);
  percent(IDC_STAT_INTO_X_SPACE, own.xSpace);
  percent(IDC_STAT_INTO_Y_SPACE, own.ySpace);
  percent(IDC_STAT_INTO_X_ANGULAR, own.xAngular);
  percent(IDC_STAT_INTO_Y_ANGULAR, own.yAngular);

  const bool matter = HasMatterRows(block);
  ShowControls({23220, 23221, 23222, 23223, 23224, 23225, IDC_STAT_INTO_UNREACTED, IDC_STAT_INTO_UNSTOPPED,
                IDC_STAT_INTO_CHARGE_RATIO},
               matter);
  ShowControls({23226, 23227, IDC_STAT_INTO_SECONDARY}, HasSecondaryReactionRow(block));
  const bool chargeStates = MechanismOptions.chargeStateOption == 1;
  ShowControls({23229, 23228, IDC_STAT_LOST_CHARGE_STATES, 23231, 23230, IDC_STAT_CHARGE_STATES_SUM,
                IDC_STAT_SHARE_CHARGE_STATES},
               chargeStates);
  const bool energyLoss = HasEnergyLossGroup(block);
  ShowControls({kEnergyLossGroup, 23721, 23722, 23723, 23724, IDC_STAT_ENERGY_LOSS_MEAN, IDC_STAT_ENERGY_LOSS_MEAN + 1,
                IDC_STAT_ENERGY_LOSS_MEAN + 2, IDC_STAT_ENERGY_LOSS_MEAN + 3, IDC_STAT_PLOT},
               energyLoss);
  if (matter) {
    percent(IDC_STAT_INTO_UNREACTED, own.unreacted);
    percent(IDC_STAT_INTO_UNSTOPPED, own.unstopped);
    percent(IDC_STAT_INTO_CHARGE_RATIO, own.chargeRatio);
  }
  if (HasSecondaryReactionRow(block)) percent(IDC_STAT_INTO_SECONDARY, own.secondary);

  const AccumulatedFactors after = AccumulateFactors(record, block);
  percent(IDC_STAT_AFTER_TOTAL, after.total);
  percent(IDC_STAT_AFTER_SPATIAL, after.spatial);
  percent(IDC_STAT_AFTER_ANGULAR, after.angular);
  percent(IDC_STAT_AFTER_UNREACTED, after.unreacted);
  percent(IDC_STAT_AFTER_UNSTOPPED, after.unstopped);
  percent(IDC_STAT_AFTER_CHARGE_RATIO, after.chargeRatio);
  percent(IDC_STAT_AFTER_SECONDARY, after.secondary);

  const double rateInto = reached ? StatisticsRate(block, recordIndex_, false) : 0.0;
  const double rateAfter = reached ? StatisticsRate(block, recordIndex_, true) : 0.0;
  const double all = RateOfAllRecords(block);
  if (reached) {
    SetValue(IDC_STAT_LOST_EVENTS, "%.3e", rateInto - rateAfter);
    SetValue(IDC_STAT_PRODUCTION_RATE, "%.3e", rateAfter);
    SetText(IDC_STAT_SHARE_RATE, RateShareText(rateAfter, all));
  } else {
    for (int id : {IDC_STAT_LOST_EVENTS, IDC_STAT_PRODUCTION_RATE, IDC_STAT_SHARE_RATE}) SetText(id, kNotReached);
  }

  FillDistribution(block, record, rateAfter);
  if (energyLoss) FillEnergyLoss(block, record, rateInto);
  plotRequest_ = false;
  FillSums(block, rateInto, rateAfter, all, reached);
}

void TShowRateDlg::FillDistribution(BLOCK* block, const Ccalc& record, double after) {
  if (block == nullptr || after <= 0) {
    for (int k = 0; k < 4; ++k) SetText(IDC_STAT_DISTRIBUTION_MEAN + k, " ");
    return;
  }
  const auto figures = QuantityFigures(block, record, quantityList_->GetSelIndex());
  const double values[] = {figures ? figures->mean : 0, figures ? figures->xAtMax : 0, figures ? figures->fwhm : 0,
                           figures ? figures->sigma : 0};
  for (int k = 0; k < 4; ++k) {
    if (figures)
      SetValue(IDC_STAT_DISTRIBUTION_MEAN + k, "%.3e", values[k]);
    else
      SetText(IDC_STAT_DISTRIBUTION_MEAN + k, "-");
  }
}

void TShowRateDlg::FillEnergyLoss(BLOCK* block, const Ccalc& record, double into) {
  // The block's distributions are another nucleus's where the transport did not reach it.
  const std::unique_ptr<distribution2> loss =
      TransportReachedBlock(record, block) ? EnergyLossInBlock(block, record) : nullptr;
  const double mean = loss ? loss->GetMean() : 0.0;
  const bool present = mean >= 0 && loss != nullptr;
  SetText(IDC_STAT_ENERGY_LOSS_MEAN, present ? FormattedNumber("%.3e", mean) : " ");
  SetText(IDC_STAT_ENERGY_LOSS_MEAN + 1, present ? FormattedNumber("%.3e", loss->XAtMax()) : " ");
  const double sigma = mean > 0 ? loss->GetSigma() : 0.0;
  SetText(IDC_STAT_ENERGY_LOSS_MEAN + 2, mean > 0 ? FormattedNumber("%.3e", sigma * kFwhmPerSigma) : " ");
  SetText(IDC_STAT_ENERGY_LOSS_MEAN + 3, mean > 0 ? FormattedNumber("%.3e", sigma) : " ");
  GetControl(IDC_STAT_PLOT)->Show(mean > 0);
  if (mean <= 0 || !plotRequest_) return;

  // The curve: area equal to the rate into the block [pps], then drawn to its maximum with that
  // maximum as its weight.
  loss->NormalizeArea(into);
  const double weight = loss->NormalizeToMax(false);
  TGraph& graph = OpenPlotWindow(kPlotOrdinary, {.owner = this});  // it closes with the dialog
  graph.SetTitle(FormatText("Energy Loss in %s", block->GetName().c_str()).c_str());
  graph.CreatePanes(1, true);
  const std::string name =
      record.GetName(MechanismOptions.chargeStateOption > 0 ? 11 : 10);  // plot markup, charge when shown
  graph.SetHeaderText("Setting fragment : " + name, 0);
  graph.SetHeaderText(FormatSettingsSummary(0, true), 1);
  graph.SetHeaderText(FormatSettingsSummary(1, true), 2);
  TMyPlot& pane = *graph.panes[0];
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 0, 0.9 * loss->GetXMin(), 1.1 * loss->GetXmax(), 0, 1.3 * weight, false,
                         false, false);
  const distribution2* curves[] = {loss.get()};
  const char* names[] = {name.c_str()};
  const double weights[] = {weight};
  pane.SetDistribution2Curves(1, curves, names, weights, 1, true, 0, false);
  pane.SetAxisTitles("Energy Loss (MeV)", "Yields (pps/MeV)");
  graph.Invalidate(true);
}

void TShowRateDlg::FillSums(BLOCK* block, double into, double after, double all, bool reached) {
  // Sums of nothing that reached the block are no figures either.
  const auto show = [this, all](bool known, int lostId, int sumId, int shareId, double rateInto, double rateAfter) {
    SetText(lostId, known ? FormattedNumber("%.3e", rateInto - rateAfter) : kNotReached);
    SetText(sumId, known ? FormattedNumber("%.3e", rateAfter) : kNotReached);
    SetText(shareId, known ? RateShareText(rateAfter, all) : kNotReached);
  };
  if (MechanismOptions.chargeStateOption == 1) {
    if (recordIndex_ >= 0) into = after = 0;
    const RateSums charges = SumRates(block, chargeStates_);
    into += charges.into;
    after += charges.after;
    show(reached || charges.records > 0, IDC_STAT_LOST_CHARGE_STATES, IDC_STAT_CHARGE_STATES_SUM,
         IDC_STAT_SHARE_CHARGE_STATES, into, after);
  }
  const RateSums reactions = SumRates(block, reactions_);
  into = std::max(reactions.into, into);
  after = std::max(reactions.after, after);
  show(reached || reactions.records > 0, IDC_STAT_LOST_REACTIONS, IDC_STAT_REACTIONS_SUM, IDC_STAT_SHARE_REACTIONS,
       into, after);
}

void TShowRateDlg::CbnReactionChanged() {
  if (setUp_) NucleusAccepted();
}

void TShowRateDlg::CbnQuantityChanged() {
  StatisticsQuantityChoice = std::max(quantityList_->GetSelIndex(), 0);
  SetText(IDC_STAT_QUANTITY_UNIT, StatisticsQuantities()[static_cast<std::size_t>(StatisticsQuantityChoice)].unit);
  FillStatistics();
}

void TShowRateDlg::CmPlotEnergyLoss() {
  plotRequest_ = true;
  FillStatistics();
}

void TShowRateDlg::CmPreviousBlock() {
  const int n = blockList_->GetSelIndex();
  if (n < 1) return;
  blockList_->SetSelIndex(n - 1);
  FillStatistics();
}

void TShowRateDlg::CmNextBlock() {
  const int n = blockList_->GetSelIndex();
  if (n >= blockList_->GetCount() - 1) return;
  blockList_->SetSelIndex(n + 1);
  FillStatistics();
}

void TShowRateDlg::CmCancel() {
  MechanismOptions.reaction = savedMechanism_;
  StatisticsDialogOpen = false;
  PostMainWindowCommand(kCmRefreshSetupView);
  TCN2Dlg::CmCancel();
}

void OpenTransmissionStatistics(TWindow* parent, const Creglage& nucleus) {
  StatisticsNucleus.Assign(nucleus);
  auto* dialog = new TShowRateDlg(parent, &StatisticsNucleus);
  dialog->SetDeleteOnClose(true);
  if (!dialog->CreateModeless()) delete dialog;
}
