/*
 * Shows the global plot settings in one dialog and writes them back when OK is accepted.
 * SetupWindow reads the records, collects four block lists by walking the block line, fills the
 * combos from them and then runs the four "Changed" handlers to bring the dependent controls into
 * line. The lists are kept as members because a combo yields only a position, which SelectedBlock
 * turns back into a block when CopyBack runs. Most block choices are stored as words made by
 * PlotBlockWord, while the yield gate is stored as a position in its list. The block line must
 * therefore stay unchanged while the dialog is open.
 */
#include "plot/dialogs/OplotDlg.h"

#include <algorithm>
#include <cstdio>

#include "distributions/DistributionDefaults.h"
#include "documents/setup/SetupDocument.h"
#include "physics/DefaultMaterialRecord.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "plot/dialogs/ChannelCalibrationDlg.h"
#include "physics/LocaleFreeNumbers.h"
#include "plot/dialogs/PlotBlockWords.h"
#include "separator/Block.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "settings/DisplayOptions.h"
#include "settings/IdentPlotSettings.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "transport/Rates.h"

namespace {

using K = TControlKind;

// Ids of the groups that only the table below refers to; no handler looks them up.
constexpr int kModesGroup = 7040, kBlocksGroup = 7050, kDetectorGroup = 7080, kTofGroup = 7030,
              kMonteCarloGroup = 7036, kTitlesGroup = 17200, kResolutionGroup = 3650;
constexpr int kCompressions = 5;  // 1, 2, 4, 8, 16 (kMostMonteCarloCompression)
// Shared by the table rows of the two thickness defect edits and by CopyBack, which cuts their
// texts to this length before reading them.
constexpr std::size_t kDefectCharacters = 42;

// Each row names its parent group by id, with 0 for the dialog itself, and a group's row comes
// before its members. The percent and MeV value edits share one cell of the "Energetic" group on
// purpose: EnergyUnitChanged shows one and hides the other. The strings after the positions list
// the characters an edit takes, so the threshold admits an exponent such as 1e-5 while the
// resolutions do not.
const TControlRow kPlotOptionsRows[] = {
    {kModesGroup, K::kGroupBox, "One-dimensional plots", {0, 0, 0}},
    {IDC_OPLOT_CHARGE_GROUP, K::kGroupBox, "Charge states", {kModesGroup, 0, 0}},
    {IDC_OPLOT_CHARGE_ONE, K::kRadioButton, "One (set by user)", {IDC_OPLOT_CHARGE_GROUP, 0, 0}},
    {IDC_OPLOT_CHARGE_SEPARATE, K::kRadioButton, "All (separate)", {IDC_OPLOT_CHARGE_GROUP, 1, 0}},
    {IDC_OPLOT_CHARGE_SUMMED, K::kRadioButton, "All (summed)", {IDC_OPLOT_CHARGE_GROUP, 2, 0}},
    {IDC_OPLOT_REACTION_GROUP, K::kGroupBox, "Reactions", {kModesGroup, 0, 1}},
    {IDC_OPLOT_REACTION_ONE, K::kRadioButton, "One (set by user)", {IDC_OPLOT_REACTION_GROUP, 0, 0}},
    {IDC_OPLOT_REACTION_SEPARATE, K::kRadioButton, "All (separate)", {IDC_OPLOT_REACTION_GROUP, 1, 0}},
    {IDC_OPLOT_REACTION_SUMMED, K::kRadioButton, "All (summed)", {IDC_OPLOT_REACTION_GROUP, 2, 0}},
    {IDC_OPLOT_ONE_ISOTOPE, K::kCheckBox, "Outputs in plots just for one selected isotope", {kModesGroup, 1, 0, 1, 2}},
    {-1, K::kStatic, "Number of one-dimensional distributions", {kModesGroup, 2, 0}},
    {IDC_OPLOT_DISTRIBUTIONS, K::kEdit, "", {kModesGroup, 2, 1}, "0-9 ", 15},
    {-1, K::kStatic, "Threshold for two-dimensional plots (pps)", {kModesGroup, 3, 0}},
    {IDC_OPLOT_THRESHOLD, K::kEdit, "", {kModesGroup, 3, 1}, " 0-9.eE+-"},

    {kBlocksGroup, K::kGroupBox, "Blocks", {0, 0, 1}},
    {IDC_OPLOT_GATE_GROUP, K::kGroupBox, "Yield gate from downstream block", {kBlocksGroup, 0, 0, 1, 2}},
    {IDC_OPLOT_GATE_USE, K::kCheckBox,
     "Use yields after the following downstream block for \"Distribution\" plots of upstream  blocks ",
     {IDC_OPLOT_GATE_GROUP, 0, 0}},
    {IDC_OPLOT_GATE_BLOCK, K::kComboBox, "", {IDC_OPLOT_GATE_GROUP, 1, 0}},
    {-1, K::kStatic, "Default Dispersive Block for 'Brho'-plot (Tm)", {kBlocksGroup, 1, 0}},
    {IDC_OPLOT_BRHO_BLOCK, K::kComboBox, "", {kBlocksGroup, 1, 1}},
    {-1, K::kStatic, "Default Dispersive Block for 'Wedge'-plot (mm)", {kBlocksGroup, 2, 0}},
    {IDC_OPLOT_WEDGE_BLOCK, K::kComboBox, "", {kBlocksGroup, 2, 1}},

    {kDetectorGroup, K::kGroupBox, "Detectors", {0, 1, 0}},
    {-1, K::kStatic, "X space  detector", {kDetectorGroup, 0, 0}},
    {IDC_OPLOT_X_DETECTOR, K::kComboBox, "", {kDetectorGroup, 0, 1}},
    {-1, K::kStatic, "X2 space  detector", {kDetectorGroup, 1, 0}},
    {IDC_OPLOT_X2_DETECTOR, K::kComboBox, "", {kDetectorGroup, 1, 1}},
    {-1, K::kStatic, "Y space detector", {kDetectorGroup, 2, 0}},
    {IDC_OPLOT_Y_DETECTOR, K::kComboBox, "", {kDetectorGroup, 2, 1}},
    {-1, K::kStatic, "dE   - detector", {kDetectorGroup, 0, 2}},
    {IDC_OPLOT_DE_DETECTOR, K::kComboBox, "", {kDetectorGroup, 0, 3}},
    {-1, K::kStatic, "dE2 - detector", {kDetectorGroup, 1, 2}},
    {IDC_OPLOT_DE2_DETECTOR, K::kComboBox, "", {kDetectorGroup, 1, 3}},
    {-1, K::kStatic, "1st TKE detector\n(Range - detector)", {kDetectorGroup, 2, 2}},
    {IDC_OPLOT_TKE_DETECTOR, K::kComboBox, "", {kDetectorGroup, 2, 3}},
    {IDC_OPLOT_TKE_CALIBRATION, K::kGlyphButton, "TKE calibration", {kDetectorGroup, 3, 3}},

    {kTofGroup, K::kGroupBox, "Time of flight", {0, 1, 1}},
    {-1, K::kStatic, "Acquisition Start of TOF", {kTofGroup, 0, 0}},
    {IDC_OPLOT_ACQUISITION, K::kComboBox, "", {kTofGroup, 0, 1}},
    {-1, K::kStatic, "Start of TOF calculated ", {kTofGroup, 1, 0}},
    {IDC_OPLOT_TOF_START, K::kComboBox, "", {kTofGroup, 1, 1}},
    {-1, K::kStatic, "Stop of TOF calculated ", {kTofGroup, 2, 0}},
    {IDC_OPLOT_TOF_STOP, K::kComboBox, "", {kTofGroup, 2, 1}},
    {-1, K::kStatic, "Shift of TOF (delay), ns", {kTofGroup, 3, 0}},
    {IDC_OPLOT_TOF_DELAY, K::kEdit, "", {kTofGroup, 3, 1}, " 0-9."},
    {-1, K::kStatic, "Fraction of RF trigger", {kTofGroup, 4, 0}},
    {IDC_OPLOT_RF_FRACTION, K::kEdit, "", {kTofGroup, 4, 1}},

    {kResolutionGroup, K::kGroupBox, "Default resolutions (sigma)", {0, 2, 0}},
    {-1, K::kStatic, "Time, ns", {kResolutionGroup, 0, 0}},
    {IDC_OPLOT_TIME_RESOLUTION, K::kEdit, "", {kResolutionGroup, 0, 1}, "0-9."},
    {-1, K::kStatic, "X (horizontal space), mm", {kResolutionGroup, 1, 0}},
    {IDC_OPLOT_X_RESOLUTION, K::kEdit, "", {kResolutionGroup, 1, 1}, " 0-9."},
    {-1, K::kStatic, "Y (vertical space), mm", {kResolutionGroup, 2, 0}},
    {IDC_OPLOT_Y_RESOLUTION, K::kEdit, "", {kResolutionGroup, 2, 1}, " 0-9."},
    {IDC_OPLOT_ENERGY_GROUP, K::kGroupBox, "Energetic", {kResolutionGroup, 0, 2, 3, 1}},
    {IDC_OPLOT_ENERGY_PERCENT, K::kRadioButton, "%", {IDC_OPLOT_ENERGY_GROUP, 0, 0}},
    {IDC_OPLOT_ENERGY_MEV, K::kRadioButton, "MeV", {IDC_OPLOT_ENERGY_GROUP, 1, 0}},
    {IDC_OPLOT_ENERGY_PERCENT_VALUE, K::kEdit, "", {IDC_OPLOT_ENERGY_GROUP, 2, 0}, "0-9."},
    {IDC_OPLOT_ENERGY_MEV_VALUE, K::kEdit, "", {IDC_OPLOT_ENERGY_GROUP, 2, 0}, "0-9."},
    {IDC_OPLOT_DEFECT_GROUP, K::kGroupBox, "Default Detector Thickness defect (sigma)", {kResolutionGroup, 3, 0, 1, 3}},
    {IDC_OPLOT_DEFECT_PERCENT, K::kRadioButton, "%", {IDC_OPLOT_DEFECT_GROUP, 0, 0}},
    {IDC_OPLOT_DEFECT_PERCENT_VALUE, K::kEdit, "", {IDC_OPLOT_DEFECT_GROUP, 0, 1}, "0-9.", kDefectCharacters},
    {IDC_OPLOT_DEFECT_MICRON, K::kRadioButton, "micron at 0 deg.", {IDC_OPLOT_DEFECT_GROUP, 1, 0}},
    {IDC_OPLOT_DEFECT_MICRON_VALUE, K::kEdit, "", {IDC_OPLOT_DEFECT_GROUP, 1, 1}, "0-9.", kDefectCharacters},

    {kMonteCarloGroup, K::kGroupBox, "Two-dimensional and Monte Carlo plots", {0, 2, 1}},
    {-1, K::kStatic, "Distribution compression", {kMonteCarloGroup, 0, 0}},
    {IDC_OPLOT_MC_COMPRESSION, K::kComboBox, "", {kMonteCarloGroup, 0, 1}},
    {-1, K::kStatic, "Pixels for one event (Distribution)", {kMonteCarloGroup, 1, 0}},
    {IDC_OPLOT_MC_PIXEL, K::kComboBox, "", {kMonteCarloGroup, 1, 1}},
    {-1, K::kStatic, "Pixels for one event (Transmission)", {kMonteCarloGroup, 2, 0}},
    {IDC_OPLOT_MC_PIXEL_TRANS, K::kComboBox, "", {kMonteCarloGroup, 2, 1}},
    {kTitlesGroup, K::kGroupBox, "PRINT mode / SCREEN mode", {kMonteCarloGroup, 3, 0, 1, 2}},
    {IDC_OPLOT_PRINT_RATES, K::kCheckBox, "Include upper rate for each fragment", {kTitlesGroup, 0, 0}},
    {IDC_OPLOT_TURN_PRINT, K::kCheckBox, "Turn Y-title at 180 degrees (PRINT)", {kTitlesGroup, 1, 0}},
    {IDC_OPLOT_TURN_SCREEN, K::kCheckBox, "Turn Y-title at 180 degrees (SCREEN)", {kTitlesGroup, 2, 0}},

    {IDC_OPLOT_MAKE_DEFAULT, K::kCheckBox, "Make default", {0, 3, 0}},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
    {IDC_OPLOT_HELP, K::kGlyphButton, "Help", {}},
};

// The position in these arrays is the stored value: 0 for one, 1 for all separate, 2 for all
// summed. Changing the order would change the meaning of saved settings.
constexpr int kChargeRadios[] = {IDC_OPLOT_CHARGE_ONE, IDC_OPLOT_CHARGE_SEPARATE, IDC_OPLOT_CHARGE_SUMMED};
constexpr int kReactionRadios[] = {IDC_OPLOT_REACTION_ONE, IDC_OPLOT_REACTION_SEPARATE, IDC_OPLOT_REACTION_SUMMED};

// Ties a detector combo to the record field holding its block word. Through the member pointer,
// SetupWindow and CopyBack run over the same table, so a new detector needs one more row here and
// no further code in either.
struct DetectorWord {
  int comboId;
  std::string IdentPlotSettingsRecord::*word;
};
constexpr DetectorWord kDetectorWords[] = {
    {IDC_OPLOT_X_DETECTOR, &IdentPlotSettingsRecord::xDetector},
    {IDC_OPLOT_X2_DETECTOR, &IdentPlotSettingsRecord::xDetector2},
    {IDC_OPLOT_Y_DETECTOR, &IdentPlotSettingsRecord::yDetector},
    {IDC_OPLOT_DE_DETECTOR, &IdentPlotSettingsRecord::energyLossDetector},
    {IDC_OPLOT_DE2_DETECTOR, &IdentPlotSettingsRecord::energyLossDetector2},
    {IDC_OPLOT_TKE_DETECTOR, &IdentPlotSettingsRecord::tkeDetector},
};

// Returns 0, the "One (set by user)" choice, when no button is checked, as happens if the stored
// value lay outside 0 to 2 and the user picked nothing.
int CheckedIndex(const TDialog& dialog, const int (&ids)[3]) {
  for (int i = 0; i < 3; ++i)
    if (dialog.ControlById<TRadioButton>(ids[i])->IsChecked()) return i;
  return 0;
}


// The lists of the block combos, each a walk over the available blocks.
std::vector<BLOCK*> BlocksBehindStripper(bool opticsOnly) {
  // The walk starts after the stripper, so the stripper itself is not listed. With opticsOnly set,
  // blocks without optics are passed over; the Brho and wedge combos use it that way.
  std::vector<BLOCK*> blocks;
  for (BLOCK* b = NextActiveBlock(BlockLine.stripper); b != nullptr; b = NextActiveBlock(b))
    if (!opticsOnly || b->HasOptics()) blocks.push_back(b);
  return blocks;
}
std::vector<BLOCK*> GateCandidates() {
  // The order of this walk gives the stored gate its meaning, since CopyBack saves a position in
  // this list and not a word for the block.
  std::vector<BLOCK*> blocks;
  for (BLOCK* b = FirstYieldGateCandidate(); b != nullptr; b = NextYieldGateCandidate(b)) blocks.push_back(b);
  return blocks;
}
std::vector<BLOCK*> TimeOfFlightBlocks() {
  // Unlike the walk behind the stripper, this one begins with the first block itself. The stripper
  // is a candidate by kind and has to be left out by name. The list runs along the line, which
  // lets CopyBack tell upstream from downstream by position.
  std::vector<BLOCK*> blocks;
  for (BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveBlock(b))
    if (b->IsMatter() && b != BlockLine.stripper) blocks.push_back(b);
  return blocks;
}
std::vector<BLOCK*> DetectorBlocks() {
  // Only material blocks and Faraday cups qualify, and the six detector combos all share this one
  // list.
  std::vector<BLOCK*> blocks;
  for (BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveBlock(b))
    if (b->GetType() == kBlockMaterial || b->GetType() == kBlockFaradayCup) blocks.push_back(b);
  return blocks;
}

std::string PixelsText(int n) {
  char text[32];  // room for any int
  std::snprintf(text, sizeof text, "%2d x %2d", n, n);
  return text;
}

}  // namespace

// The resource id goes unused, as the controls come from the table. Nothing is read from the
// records here except the gate switch; the other values wait for SetupWindow.
TOplotDlg::TOplotDlg(TWindow* parent, int)
    : TDialog(parent, "Plot Options"), gateUse_(IdentPlotSettings.useCondition) {
  CreateControls(this, kPlotOptionsRows);
  // Limits the fraction to 1 to 1000. The limit takes effect in CmOk, where CanClose must succeed
  // before anything is copied.
  Edit(IDC_OPLOT_RF_FRACTION)->SetValidator(new TRangeValidator(1, 1000));
  SetCommandHandler(IDC_OPLOT_ACQUISITION, [this] { AcquisitionChanged(); });
  SetCommandHandler(IDC_OPLOT_DEFECT_PERCENT, [this] { DefectUnitChanged(); });
  SetCommandHandler(IDC_OPLOT_DEFECT_MICRON, [this] { DefectUnitChanged(); });
  SetCommandHandler(IDC_OPLOT_ENERGY_PERCENT, [this] { EnergyUnitChanged(); });
  SetCommandHandler(IDC_OPLOT_ENERGY_MEV, [this] { EnergyUnitChanged(); });
  SetCommandHandler(IDC_OPLOT_GATE_USE, [this] { GateUseChanged(); });
  SetCommandHandler(IDC_OPLOT_TKE_CALIBRATION, [this] { CmTkeCalibration(); });
  SetCommandHandler(IDC_OPLOT_HELP, [this] { CmHelp(); });
  // Nothing else in the dialog depends on the start and stop blocks, so a choice needs no action
  // until CopyBack reads both.
  SetCommandHandler(IDC_OPLOT_TOF_START, [] {});
  SetCommandHandler(IDC_OPLOT_TOF_STOP, [] {});
}

void TOplotDlg::FillBlockCombo(int comboId, const std::vector<BLOCK*>& blocks, int selection) {
  TComboBox* combo = Combo(comboId);
  for (const BLOCK* b : blocks) combo->AddString(b->GetName());
  // An empty list leaves the combo disabled and without a selection, so SelectedBlock later
  // returns null and the stored word survives OK.
  combo->EnableWindow(!blocks.empty());
  // The clamp catches a stored position that no longer fits: with 3 blocks, position 5 selects the
  // last one, position 2.
  if (!blocks.empty()) combo->SetSelIndex(std::clamp(selection, 0, static_cast<int>(blocks.size()) - 1));
}

void TOplotDlg::FillWordCombo(int comboId, const std::vector<BLOCK*>& blocks, const std::string& word) {
  // The first matching block wins. A word that matches none selects the first block, and OK then
  // stores that block's word in place of the old one.
  const auto match = std::find_if(blocks.begin(), blocks.end(),
                                  [&word](const BLOCK* b) { return MatchesPlotBlockWord(*b, word); });
  FillBlockCombo(comboId, blocks, match == blocks.end() ? 0 : static_cast<int>(match - blocks.begin()));
}

BLOCK* TOplotDlg::SelectedBlock(int comboId, const std::vector<BLOCK*>& blocks) const {
  // The combo was filled in the order of blocks, so its position is also the index, provided the
  // caller passes the same list. Null means that nothing usable is selected.
  const int selection = Combo(comboId)->GetSelIndex();
  return selection >= 0 && selection < static_cast<int>(blocks.size()) ? blocks[static_cast<std::size_t>(selection)]
                                                                       : nullptr;
}

void TOplotDlg::SetupWindow() {
  TDialog::SetupWindow();
  const MechanismOptionsRecord& m = MechanismOptions;
  const IdentPlotSettingsRecord& p = IdentPlotSettings;
  const DefaultMaterialSettings& r = DefaultMaterialRecord;
  for (int i = 0; i < 3; ++i) {
    ControlById<TRadioButton>(kChargeRadios[i])->SetChecked(m.plotChargeStates == i);
    // The charge state choice is open only while chargeStateOption is 1. The buttons still show
    // the stored value otherwise, and CopyBack reads it back from them.
    ControlById<TRadioButton>(kChargeRadios[i])->EnableWindow(m.chargeStateOption == 1);
    ControlById<TRadioButton>(kReactionRadios[i])->SetChecked(m.plotReaction == i);
  }
  char text[64];
  std::snprintf(text, sizeof text, "%2.0f", m.plotDistributions);
  Edit(IDC_OPLOT_DISTRIBUTIONS)->SetText(text);
  // CopyBack reads these texts again, so the digits shown are the digits kept: with one
  // significant digit, a threshold of 0.00123 is shown and stored as 0.001.
  Edit(IDC_OPLOT_THRESHOLD)->SetText(FormattedNumber("%.1g", p.threshold));
  Edit(IDC_OPLOT_TOF_DELAY)->SetText(FormattedNumber("%.2f", DisplayOptions.rfTimeOffset));
  Edit(IDC_OPLOT_RF_FRACTION)->SetText(std::to_string(p.hfDivider));

  TComboBox* acquisition = Combo(IDC_OPLOT_ACQUISITION);
  acquisition->AddString("Detector");
  acquisition->AddString("RF      ");
  // Position 0 is the detector and 1 the RF, the same numbers as in the record; other stored
  // values are drawn to the nearer end.
  acquisition->SetSelIndex(std::clamp(p.acquisitionStart, 0, 1));

  // The lists have to be complete before the combos are filled, since the stored words are looked
  // up in them.
  gateBlocks_ = GateCandidates();
  opticBlocks_ = BlocksBehindStripper(true);
  tofBlocks_ = TimeOfFlightBlocks();
  detectorBlocks_ = DetectorBlocks();
  FillWordCombo(IDC_OPLOT_BRHO_BLOCK, opticBlocks_, p.brhoPlot);
  FillWordCombo(IDC_OPLOT_WEDGE_BLOCK, opticBlocks_, p.wedgePlot);
  const std::string& gateWord = p.conditionBlock;
  // The gate word is a letter followed by a position, so "A3" selects entry 3. A word of fewer
  // than two characters, or one without digits after the letter, gives entry 0.
  FillBlockCombo(IDC_OPLOT_GATE_BLOCK, gateBlocks_, gateWord.size() > 1 ? std::atoi(gateWord.c_str() + 1) : 0);
  FillWordCombo(IDC_OPLOT_TOF_START, tofBlocks_, p.tofStart);
  FillWordCombo(IDC_OPLOT_TOF_STOP, tofBlocks_, p.tofStop);
  for (const DetectorWord& d : kDetectorWords) FillWordCombo(d.comboId, detectorBlocks_, p.*d.word);

  TComboBox* compression = Combo(IDC_OPLOT_MC_COMPRESSION);
  // Position 1, a compression of 2, stands in when the stored value is not one of the listed
  // powers of two. A stored 8 is found at i = 3, as 1 << 3 is 8.
  int compressionIndex = 1;
  for (int i = 0; i < kCompressions; ++i) {
    compression->AddString(std::to_string(1 << i));
    if ((1 << i) == GetDistributionDefaults().monteCarloCompression) compressionIndex = i;
  }
  compression->SetSelIndex(compressionIndex);
  for (const int id : {IDC_OPLOT_MC_PIXEL, IDC_OPLOT_MC_PIXEL_TRANS})
    for (int n = 1; n <= kMostMonteCarloPixels; ++n) Combo(id)->AddString(PixelsText(n));
  // Pixel sizes start at 1 and positions at 0, so size 3 selects position 2. Clamping before the
  // subtraction keeps a stored 0 from becoming position -1.
  Combo(IDC_OPLOT_MC_PIXEL)->SetSelIndex(std::clamp(m.monteCarloPixel, 1, kMostMonteCarloPixels) - 1);
  Combo(IDC_OPLOT_MC_PIXEL_TRANS)->SetSelIndex(std::clamp(m.monteCarloPixelTransmission, 1, kMostMonteCarloPixels) - 1);

  Box(IDC_OPLOT_PRINT_RATES)->SetChecked(m.printElementRates != 0);
  Box(IDC_OPLOT_TURN_PRINT)->SetChecked(m.turnYTitlePrint != 0);
  Box(IDC_OPLOT_TURN_SCREEN)->SetChecked(m.turnYTitleScreen != 0);

  Edit(IDC_OPLOT_TIME_RESOLUTION)->SetText(FormattedNumber("%.3f", r.timeResolution));
  Edit(IDC_OPLOT_X_RESOLUTION)->SetText(FormattedNumber("%.3f", r.xResolution));
  Edit(IDC_OPLOT_Y_RESOLUTION)->SetText(FormattedNumber("%.3f", r.yResolution));
  Edit(IDC_OPLOT_DEFECT_PERCENT_VALUE)->SetText(FormattedNumber("%.2f", r.relativeError));
  Edit(IDC_OPLOT_DEFECT_MICRON_VALUE)->SetText(FormattedNumber("%.2f", r.absoluteError));
  Edit(IDC_OPLOT_ENERGY_PERCENT_VALUE)->SetText(FormattedNumber("%.3f", r.energyResolutionPercent));
  Edit(IDC_OPLOT_ENERGY_MEV_VALUE)->SetText(FormattedNumber("%.3f", r.energyResolutionMeV));
  // Any nonzero mode counts as micron, so the unit is exactly 0 or 1 from here on.
  defectUnit_ = r.errorMode != 0 ? 1 : 0;
  ControlById<TRadioButton>(IDC_OPLOT_DEFECT_PERCENT)->SetChecked(defectUnit_ == 0);
  ControlById<TRadioButton>(IDC_OPLOT_DEFECT_MICRON)->SetChecked(defectUnit_ == 1);
  ControlById<TRadioButton>(IDC_OPLOT_ENERGY_PERCENT)->SetChecked(r.energyResolutionMode == 0);
  ControlById<TRadioButton>(IDC_OPLOT_ENERGY_MEV)->SetChecked(r.energyResolutionMode != 0);

  Box(IDC_OPLOT_GATE_USE)->SetChecked(gateUse_ == 1);
  Box(IDC_OPLOT_MAKE_DEFAULT)->SetCheck(BF_UNCHECKED);
  // The sense is reversed: the box is checked when plotSettingFragment is 0, and CopyBack reverses
  // it again.
  Box(IDC_OPLOT_ONE_ISOTOPE)->SetChecked(p.plotSettingFragment == 0);

  // Must be set before the four calls below, each of which returns at once while it is false.
  // Until then the handlers ignore events raised by filling the controls.
  setupDone_ = true;
  AcquisitionChanged();
  DefectUnitChanged();
  EnergyUnitChanged();
  GateUseChanged();
}

void TOplotDlg::AcquisitionChanged() {
  if (!setupDone_) return;
  // The delay and the RF fraction can be edited only with an RF start. Disabling them does not
  // clear them, and CopyBack stores both either way.
  const bool rf = Combo(IDC_OPLOT_ACQUISITION)->GetSelIndex() > 0;
  Edit(IDC_OPLOT_TOF_DELAY)->EnableWindow(rf);
  Edit(IDC_OPLOT_RF_FRACTION)->EnableWindow(rf);
}

void TOplotDlg::DefectUnitChanged() {
  if (!setupDone_) return;
  // Keeps the unit in defectUnit_, from which CopyBack takes the error mode. The edit of the other
  // unit becomes read-only but stays visible with its value.
  defectUnit_ = ControlById<TRadioButton>(IDC_OPLOT_DEFECT_PERCENT)->IsChecked() ? 0 : 1;
  Edit(IDC_OPLOT_DEFECT_PERCENT_VALUE)->SetReadOnly(defectUnit_ != 0);
  Edit(IDC_OPLOT_DEFECT_MICRON_VALUE)->SetReadOnly(defectUnit_ == 0);
}

void TOplotDlg::EnergyUnitChanged() {
  if (!setupDone_) return;
  // Switching the unit does not convert the number. Each edit keeps its own value, and both are
  // stored along with the mode.
  const bool percent = ControlById<TRadioButton>(IDC_OPLOT_ENERGY_PERCENT)->IsChecked();
  Edit(IDC_OPLOT_ENERGY_PERCENT_VALUE)->Show(percent);
  Edit(IDC_OPLOT_ENERGY_MEV_VALUE)->Show(!percent);
}

void TOplotDlg::GateUseChanged() {
  if (!setupDone_) return;
  gateUse_ = Box(IDC_OPLOT_GATE_USE)->IsChecked() ? 1 : 0;
  // The block list is usable only with the switch on and at least one candidate; without the
  // second test, switching on would enable an empty combo.
  Combo(IDC_OPLOT_GATE_BLOCK)->EnableWindow(gateUse_ == 1 && !gateBlocks_.empty());
}

void TOplotDlg::CmTkeCalibration() {
  TChannelCalibrationDlg(this, SetupDocument.tkeCalibration, "TKE").Execute();
}

void TOplotDlg::CmHelp() { OpenHelpPage(kPlotOptionsHelpPage); }

void TOplotDlg::CmOk() {
  if (!CanClose()) return;  // a refused value changes nothing
  CopyBack();
  Destroy(win::IDOK);
}

void TOplotDlg::CopyBack() {
  MechanismOptionsRecord& m = MechanismOptions;
  IdentPlotSettingsRecord& p = IdentPlotSettings;
  DefaultMaterialSettings& r = DefaultMaterialRecord;
  // Gives 1 or 0, as the records hold their switches as integers.
  const auto checked = [this](int id) { return Box(id)->IsChecked() ? 1 : 0; };
  p.useCondition = gateUse_;
  m.plotChargeStates = CheckedIndex(*this, kChargeRadios);
  m.plotReaction = CheckedIndex(*this, kReactionRadios);
  m.printElementRates = checked(IDC_OPLOT_PRINT_RATES);
  m.turnYTitlePrint = checked(IDC_OPLOT_TURN_PRINT);
  m.turnYTitleScreen = checked(IDC_OPLOT_TURN_SCREEN);
  // Taking the maximum with 0 turns a missing selection, reported as a negative position, into the
  // first entry.
  p.acquisitionStart = std::max(Combo(IDC_OPLOT_ACQUISITION)->GetSelIndex(), 0);
  p.conditionBlock = "A" + std::to_string(std::max(Combo(IDC_OPLOT_GATE_BLOCK)->GetSelIndex(), 0));

  // A null block skips the assignment, so a combo without entries does not wipe the stored word.
  if (const BLOCK* b = SelectedBlock(IDC_OPLOT_BRHO_BLOCK, opticBlocks_)) p.brhoPlot = PlotBlockWord(*b);
  if (const BLOCK* b = SelectedBlock(IDC_OPLOT_WEDGE_BLOCK, opticBlocks_)) p.wedgePlot = PlotBlockWord(*b);
  const int start = Combo(IDC_OPLOT_TOF_START)->GetSelIndex();
  const int stop = Combo(IDC_OPLOT_TOF_STOP)->GetSelIndex();
  // Puts the two blocks into beam line order whichever way they were chosen: start at position 4
  // and stop at position 2 store block 2 as the start and block 4 as the stop. Equal positions
  // store the same block twice.
  const BLOCK* upstream = SelectedBlock(start <= stop ? IDC_OPLOT_TOF_START : IDC_OPLOT_TOF_STOP, tofBlocks_);
  const BLOCK* downstream = SelectedBlock(start <= stop ? IDC_OPLOT_TOF_STOP : IDC_OPLOT_TOF_START, tofBlocks_);
  if (upstream != nullptr) p.tofStart = PlotBlockWord(*upstream);
  if (downstream != nullptr) p.tofStop = PlotBlockWord(*downstream);
  for (const DetectorWord& d : kDetectorWords)
    if (const BLOCK* b = SelectedBlock(d.comboId, detectorBlocks_)) p.*d.word = PlotBlockWord(*b);

  m.plotDistributions = static_cast<double>(ReadLeadingInteger(Edit(IDC_OPLOT_DISTRIBUTIONS)->GetText()));
  p.threshold = ReadLeadingNumber(Edit(IDC_OPLOT_THRESHOLD)->GetText());
  DisplayOptions.rfTimeOffset = ReadLeadingNumber(Edit(IDC_OPLOT_TOF_DELAY)->GetText());
  p.hfDivider = static_cast<int>(ReadLeadingInteger(Edit(IDC_OPLOT_RF_FRACTION)->GetText()));
  r.timeResolution = ReadLeadingNumber(Edit(IDC_OPLOT_TIME_RESOLUTION)->GetText());
  r.xResolution = ReadLeadingNumber(Edit(IDC_OPLOT_X_RESOLUTION)->GetText());
  r.yResolution = ReadLeadingNumber(Edit(IDC_OPLOT_Y_RESOLUTION)->GetText());
  r.energyResolutionMode = ControlById<TRadioButton>(IDC_OPLOT_ENERGY_PERCENT)->IsChecked() ? 0 : 1;
  r.energyResolutionPercent = ReadLeadingNumber(Edit(IDC_OPLOT_ENERGY_PERCENT_VALUE)->GetText());
  r.energyResolutionMeV = ReadLeadingNumber(Edit(IDC_OPLOT_ENERGY_MEV_VALUE)->GetText());
  r.errorMode = defectUnit_;
  r.relativeError = ReadLeadingNumber(Edit(IDC_OPLOT_DEFECT_PERCENT_VALUE)->GetText().substr(0, kDefectCharacters));
  r.absoluteError = ReadLeadingNumber(Edit(IDC_OPLOT_DEFECT_MICRON_VALUE)->GetText().substr(0, kDefectCharacters));

  m.monteCarloPixel = std::max(Combo(IDC_OPLOT_MC_PIXEL)->GetSelIndex(), 0) + 1;
  m.monteCarloPixelTransmission = std::max(Combo(IDC_OPLOT_MC_PIXEL_TRANS)->GetSelIndex(), 0) + 1;
  // Reverses the lookup in SetupWindow: position 3 gives 1 << 3 = 8. The lower bound matters here
  // because shifting by a negative count is undefined.
  GetDistributionDefaults().monteCarloCompression = 1 << std::max(Combo(IDC_OPLOT_MC_COMPRESSION)->GetSelIndex(), 0);
  p.plotSettingFragment = checked(IDC_OPLOT_ONE_ISOTOPE) ? 0 : 1;
  // Only ever sets the bit; an unchecked box leaves the mask as it is. SetupWindow clears the box,
  // so the request has to be made anew each time the dialog is opened.
  if (checked(IDC_OPLOT_MAKE_DEFAULT)) SetMakeDefaultBit(kMakeDefaultPlotOptions);
}
