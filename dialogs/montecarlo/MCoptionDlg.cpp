/*
 * Shows the shared MonteCarloOptions record as check boxes, radio buttons and two number edits,
 * and writes the controls back on OK. The constructor only builds the controls; SetupWindow fills
 * them from the record and disables those that do not apply to the optics configuration, the
 * reaction or the isotope source. While the dialog is open, CmMiddleAngles keeps the two
 * reaction-place boxes equal for correlated reactions. CmOk reads every control, disabled ones
 * included, so the state SetupWindow gives a disabled box is also what gets stored.
 */
#include "dialogs/montecarlo/MCoptionDlg.h"

#include <algorithm>
#include <string>

#include "montecarlo/McRunPlan.h"
#include "montecarlo/MonteCarloSettings.h"
#include "physics/LocaleFreeNumbers.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/LayoutCells.h"
#include "platform/owl/Pictures.h"
#include "settings/MakeDefaultMask.h"

namespace {

constexpr const char* kHelpPage = "9_2/9_2_85/9_2_97_bounds.pdf";
// The same limit is given to the sigma edits and to the number reader, so keep them on one
// constant: whatever fits in the edit is then within what the reader is told to take.
constexpr std::size_t kSigmaCharacters = 20;
// One text for each order, lowest first. If kMcOpticsOrders grows, a text must be added here,
// since an array entry without one would be a null pointer.
constexpr const char* kOrderTexts[kMcOpticsOrders] = {"only 1-st order", "through 2nd order", "through 3rd order",
                                                     "through 4th order", "through 5th order"};


// A sigma typed in the edit, clamped to 0.001 .. 0.5.
double ReadSigma(const TEdit* edit) {
  // Typed values outside the range are moved to the nearest limit without a message: 0.7 becomes
  // 0.5 and 0 becomes 0.001, while 0.25 stays as it is.
  const double v = ReadLeadingNumber(edit->GetText(), kSigmaCharacters);
  return std::clamp(v, kSmallestIntegerPlotSigma, kLargestIntegerPlotSigma);
}

// Four decimals are enough to show the smallest sigma, 0.001, as 0.0010. Finer digits in the
// record are rounded in the edit, and OK then stores the rounded value.
std::string SigmaText(double v) { return FormattedNumber("%.4f", v); }

}  // namespace

TMCoptionDlg::TMCoptionDlg(TWindow* parent, bool correlated, int mode, int)
    : TDialog(parent, "MC transmission options"), correlated_(correlated), mode_(mode) {
  const auto box = [this](int id, const char* text, const TLayoutCell& cell) {
    return Place(new TCheckBox(this, id, text), cell);
  };
  Place(new TGroupBox(this, IDC_MCOPT_ORDER_GROUP, "High Order Optics Calculations"), TLayoutCell{0, 0, 0, 3, 1});
  // Button i stands for order i + 1 and gets the id IDC_MCOPT_ORDER1 + i, so the ids 9110 to 9114
  // must stay consecutive. The buttons fill rows 0 to 4 of the group, and the two highest-order
  // texts follow in rows 5 and 6.
  for (int i = 0; i < kMcOpticsOrders; ++i)
    orderRadios[static_cast<std::size_t>(i)] =
        Place(new TRadioButton(this, IDC_MCOPT_ORDER1 + i, kOrderTexts[i]), IDC_MCOPT_ORDER_GROUP, i, 0);
  PlaceLabel(this, "Highest order in this configuration:", TLayoutCell{IDC_MCOPT_ORDER_GROUP, 5, 0});
  highestText = Place(new TStatic(this, IDC_MCOPT_HIGHEST, "1"), IDC_MCOPT_ORDER_GROUP, 6, 0);

  Place(new TGroupBox(this, IDC_MCOPT_STRAGGLING_GROUP, "Straggling in material"), TLayoutCell{0, 0, 1});
  angularStraggling = box(IDC_MCOPT_STRAG_ANGULAR, "Angular", {IDC_MCOPT_STRAGGLING_GROUP, 0, 0});
  energyStraggling = box(IDC_MCOPT_STRAG_ENERGY, "Energy", {IDC_MCOPT_STRAGGLING_GROUP, 0, 1});
  lateralStraggling = box(IDC_MCOPT_STRAG_LATERAL, "Lateral  **", {IDC_MCOPT_STRAGGLING_GROUP, 0, 2});

  Place(new TGroupBox(this, IDC_MCOPT_MIDDLE_GROUP, "Assume the reaction takes place at the middle of target"),
        TLayoutCell{0, 1, 1});
  middleAngles = box(IDC_MCOPT_MIDDLE_ANGLES, "for Angular distributions  *", {IDC_MCOPT_MIDDLE_GROUP, 0, 0});
  middleMomenta = box(IDC_MCOPT_MIDDLE_MOMENTA, "for Momentum distributions  *", {IDC_MCOPT_MIDDLE_GROUP, 0, 1});
  PlaceLabel(this, "*  these two distributions are correlated for fusion and fission reactions",
             {IDC_MCOPT_MIDDLE_GROUP, 1, 0, 1, 2});

  Place(new TGroupBox(this, IDC_MCOPT_SIGMA_GROUP, "Width of integer values (A, Z, N, q ...)"), TLayoutCell{0, 2, 1});
  PlaceLabel(this, "X - sigma = ", {IDC_MCOPT_SIGMA_GROUP, 0, 0});
  // The character set holds digits, the point and the blank, with no minus sign or exponent
  // letter, which suits a sigma between 0.001 and 0.5.
  sigmaX = PlaceNumberEdit(this, IDC_MCOPT_SIGMA_X, "0-9. ", kSigmaCharacters, {IDC_MCOPT_SIGMA_GROUP, 0, 1});
  PlaceLabel(this, "Y - sigma = ", {IDC_MCOPT_SIGMA_GROUP, 1, 0});
  sigmaY = PlaceNumberEdit(this, IDC_MCOPT_SIGMA_Y, "0-9. ", kSigmaCharacters, {IDC_MCOPT_SIGMA_GROUP, 1, 1});
  PlaceLabel(this, "0.001 <  Sigma < 0.5\ndefault 0.1", {IDC_MCOPT_SIGMA_GROUP, 0, 2, 2, 1});

  crossSectionsIndependent = box(IDC_MCOPT_CS_INDEPENDENT, "X-sections independent calculations", {0, 3, 0, 1, 2});
  resolution = box(IDC_MCOPT_RESOLUTION,
                   "Use energy and time resolution of detectors for TOF, Energy loss, and TKE values  ^",
                   {0, 4, 0, 1, 2});
  xyResolution = box(IDC_MCOPT_XY_RESOLUTION, "Use spatial resolution of detectors for X and Y values  ^",
                     {0, 5, 0, 1, 2});
  angularAcceptance = box(IDC_MCOPT_ACCEPTANCE, "Use fixed angular acceptances", {0, 6, 0, 1, 2});
  bore = box(IDC_MCOPT_BORE, "Use physical limits (aperture) inside blocks to calculate fragment transmission",
             {0, 7, 0, 1, 2});
  envelopeShow = box(IDC_MCOPT_ENVELOPE_SHOW,
                     "Show trajectories of all fragments (including unselected by fragment-separator)",
                     {0, 8, 0, 1, 2});
  defect = box(IDC_MCOPT_DEFECT, "Take into account thickness defect of materials", {0, 9, 0, 1, 2});
  lossReaction = box(IDC_MCOPT_LOSS_REACTION, "Take into account losses due to reactions in materials",
                     {0, 10, 0, 1, 2});
  charge = box(IDC_MCOPT_CHARGE, "Include charge state calculations\n in the total transmission  **",
               {0, 11, 0, 1, 2});

  Place(new TGroupBox(this, IDC_MCOPT_XY_GROUP, "X-Y orientation"), TLayoutCell{0, 12, 0});
  xyAbsolute = Place(new TRadioButton(this, IDC_MCOPT_XY_ABSOLUTE, "\"Absolute\"  -->"), IDC_MCOPT_XY_GROUP, 0, 0);
  xyLocal = Place(new TRadioButton(this, IDC_MCOPT_XY_LOCAL, "\"Local\"       -->"), IDC_MCOPT_XY_GROUP, 1, 0);
  Place(new TGroupBox(this, IDC_MCOPT_RADIAL_GROUP, "Radial value"), TLayoutCell{0, 12, 1});
  radialPositive = Place(new TRadioButton(this, IDC_MCOPT_RADIAL_POSITIVE, "Always positive value"),
                         IDC_MCOPT_RADIAL_GROUP, 0, 0);
  radialSigned = Place(new TRadioButton(this, IDC_MCOPT_RADIAL_SIGNED, "Use X-coordinate sign "),
                       IDC_MCOPT_RADIAL_GROUP, 1, 0);

  Place(new TGroupBox(this, IDC_MCOPT_OUTSIDE_GROUP, "Input rays file"), TLayoutCell{0, 13, 0, 1, 2});
  recycle = box(IDC_MCOPT_RECYCLE, "Recycle input reading file", {IDC_MCOPT_OUTSIDE_GROUP, 0, 0});
  fileSigmas = box(IDC_MCOPT_FILE_SIGMAS, "Use standard deviations from the file", {IDC_MCOPT_OUTSIDE_GROUP, 0, 1});

  const char* kNotes[] = {
      "**   time consumed options",
      "^ No resolution will be taken into account if the selected block is optical or wedge",
      "^ Only energy resolution of first detector after the selected block will be taken into account for TKE value",
      "For block apertures ORSO++ uses the slit limits accessible from the Block Cut & Acceptance dialog.  (Pay "
      "attention there for the checkbox \"Use in calc..\" )"};
  // Rows 0 to 13 are taken by the controls above. The four notes use rows 14 to 17, which leaves
  // row at 18 for the "Make default" box; a further note moves that box down by itself.
  int row = 14;
  for (const char* note : kNotes) PlaceLabel(this, note, {0, row++, 0, 1, 2});
  makeDefault = box(IDC_MCOPT_MAKE_DEFAULT, "Make default", {0, row, 0});

  new TGlyphButton(this, win::IDOK, "OK", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
  new TButton(this, IDC_MCOPT_HELP, "Help");
  SetCommandHandler(IDC_MCOPT_HELP, [this] { CmHelp(); });
  // Only the angle box needs a handler, because for correlated reactions the momentum box is
  // disabled and cannot be clicked.
  SetCommandHandler(IDC_MCOPT_MIDDLE_ANGLES, [this] { CmMiddleAngles(); });
}

void TMCoptionDlg::SetupWindow() {
  TDialog::SetupWindow();
  // Turns CmMiddleAngles off while the boxes are being filled, so that a notification arriving
  // halfway cannot copy an unfinished state.
  ready_ = false;
  MonteCarloOptionsRecord& o = MonteCarloOptions;
  if (correlated_) {
    // The angle setting wins for a correlated reaction. The record is made equal before the boxes
    // are filled from it below, so both start with the same state.
    o.reactionMiddleMomenta = o.reactionMiddleAngles;
    middleMomenta->EnableWindow(false);
  }
  const int highest = HighestMcOpticsOrder();
  highestText->SetText(std::to_string(highest));
  // The stored order may come from a configuration with higher optics. With a stored order of 5
  // and a highest order of 2 it becomes 2: buttons 1 and 2 are enabled and the second is checked.
  // Without the clamp the checked button could be a disabled one. The call needs a highest order
  // of at least 1.
  o.highOrder = std::clamp(o.highOrder, 1, highest);
  for (int i = 0; i < kMcOpticsOrders; ++i) {
    TRadioButton* radio = orderRadios[static_cast<std::size_t>(i)];
    radio->EnableWindow(i < highest);
    radio->SetChecked(i + 1 == o.highOrder);
  }
  // The box says the opposite of the record: it is checked when crossSectionUse is zero. CmOk
  // turns it round again.
  crossSectionsIndependent->SetChecked(!o.crossSectionUse);
  angularStraggling->SetChecked(o.angularStraggling);
  energyStraggling->SetChecked(o.energyStraggling);
  o.lateralStraggling = 0;  // not offered: the tracer has no lateral straggling of its own
  lateralStraggling->SetChecked(false);
  lateralStraggling->EnableWindow(false);
  resolution->SetChecked(o.detectorResolution);
  xyResolution->SetChecked(o.spatialResolution);
  angularAcceptance->SetChecked(o.angularAcceptance);
  bore->SetChecked(o.useBore);
  envelopeShow->SetChecked(o.envelopeShow);
  // Zero is the absolute orientation and any other value the local one. The radial sign below
  // follows the same pattern, zero meaning always positive.
  xyAbsolute->SetChecked(o.xyOrientation == 0);
  xyLocal->SetChecked(o.xyOrientation != 0);
  defect->SetChecked(o.thicknessDefect);
  lossReaction->SetChecked(o.reactionLosses);
  charge->SetChecked(o.chargeStates);
  middleAngles->SetChecked(o.reactionMiddleAngles);
  middleMomenta->SetChecked(o.reactionMiddleMomenta);
  recycle->SetChecked(o.rayFileRecycle);
  fileSigmas->SetChecked(o.rayFileSigmas);
  radialPositive->SetChecked(o.radialSign == 0);
  radialSigned->SetChecked(o.radialSign != 0);
  // The isotope group (mode 1) takes losses and charge states from its calculation; the
  // independent cross sections concern the isotope group and the isotope list only.
  lossReaction->EnableWindow(mode_ != 1);
  charge->EnableWindow(mode_ != 1);
  crossSectionsIndependent->EnableWindow(mode_ == 1 || mode_ == 2);
  // This box is a request for the current OK and not a stored option, so it starts empty each
  // time.
  makeDefault->Uncheck();
  sigmaX->SetText(SigmaText(o.integerPlotSigmaX));
  sigmaY->SetText(SigmaText(o.integerPlotSigmaY));
  ready_ = true;
}

void TMCoptionDlg::CmMiddleAngles() {
  // Copies the new angle state in both directions, checking and unchecking. For uncorrelated
  // reactions the two boxes stay independent.
  if (ready_ && correlated_) middleMomenta->SetCheck(middleAngles->GetCheck());
}

void TMCoptionDlg::CmOk() {
  MonteCarloOptionsRecord& o = MonteCarloOptions;
  // The first checked button gives the order, so the third one stores 3. If none is checked, the
  // record keeps the order it had.
  for (int i = 0; i < kMcOpticsOrders; ++i)
    if (orderRadios[static_cast<std::size_t>(i)]->IsChecked()) {
      o.highOrder = i + 1;
      break;
    }
  // Reverses the sense of the box, as in SetupWindow: "independent" checked stores 0.
  o.crossSectionUse = crossSectionsIndependent->IsChecked() ? 0 : 1;
  o.angularStraggling = angularStraggling->IsChecked();
  o.energyStraggling = energyStraggling->IsChecked();
  // SetupWindow leaves this box unchecked and disabled, so the value stored here is 0.
  o.lateralStraggling = lateralStraggling->IsChecked();
  o.detectorResolution = resolution->IsChecked();
  o.spatialResolution = xyResolution->IsChecked();
  o.angularAcceptance = angularAcceptance->IsChecked();
  o.useBore = bore->IsChecked();
  o.envelopeShow = envelopeShow->IsChecked();
  // Only 0 and 1 are written, so any other non-zero orientation in the record comes back as 1.
  o.xyOrientation = xyAbsolute->IsChecked() ? 0 : 1;
  o.thicknessDefect = defect->IsChecked();
  // In mode 1 this box and the charge box are disabled but still show the record's values, so the
  // stored settings pass through unchanged and are there for the other modes.
  o.reactionLosses = lossReaction->IsChecked();
  o.chargeStates = charge->IsChecked();
  o.reactionMiddleAngles = middleAngles->IsChecked();
  o.reactionMiddleMomenta = middleMomenta->IsChecked();
  // Clamping happens on reading, so the record gets a sigma within the limits whatever number was
  // typed.
  o.integerPlotSigmaX = ReadSigma(sigmaX);
  o.integerPlotSigmaY = ReadSigma(sigmaY);
  o.rayFileRecycle = recycle->IsChecked();
  o.rayFileSigmas = fileSigmas->IsChecked();
  o.radialSign = radialPositive->IsChecked() ? 0 : 1;
  // The bit is only set here, after the record has been filled; leaving the box empty does not
  // clear a bit set earlier.
  if (makeDefault->IsChecked()) SetMakeDefaultBit(kMakeDefaultMonteCarlo);
  Destroy(win::IDOK);
}

void TMCoptionDlg::CmHelp() { OpenHelpPage(kHelpPage); }
