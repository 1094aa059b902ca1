/*
 * Edits the global SecTarget settings for fragment production in materials and wedges. The
 * constructor builds the controls and takes the two corner nuclei from the stored rectangle;
 * SetupWindow then shows the stored values. The corners live in corners_ and the other choices in
 * the controls, so the preset buttons and the corner chooser change only the dialog's copy of the
 * settings until CmOk writes it back. ShowCorners and EnableDimension keep the display consistent
 * and do nothing before SetupWindow has set ready_.
 */
#include "dialogs/models/SecondaryTargetDlg.h"

#include "dialogs/models/SettingsOpener.h"
#include "dialogs/models/settings/SettingsText.h"
#include "dialogs/nuclides/CNSDlg.h"
#include "physics/Globals.h"
#include "platform/owl/ApplicationOnly.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/LayoutCells.h"
#include "platform/win/Hook.h"
#include "separator/ProductionTargets.h"
#include "settings/MakeDefaultMask.h"
#include "transport/TransportSettings.h"

namespace {

constexpr const char* kHelpPage = "8_0/secondary_targets.pdf";
constexpr std::size_t kThresholdCharacters = 25;
// The dialog knows just these two point counts. A stored count other than 16 is shown as 8, and OK
// then stores 8.
constexpr int kAccuratePoints = 16;
constexpr int kFastPoints = 8;
// Index into methodRadios and at the same time the value stored in SecTarget.method, so it must
// follow the order of the method names in the constructor.
constexpr int kGaussianMethod = 1;

// Needs at least two entries; a count of 1 leaves the statistics button disabled and makes OK send
// no notifications.
bool HasProductionTargets() { return GetProductionTargetNumber(nullptr) > 1; }

// Works on a copy, so the caller's nucleus is unchanged when the dialog is cancelled.
bool ChooseWithNucleusDialog(TWindow* owner, Celement& nucleus) {
  Celement chosen(nucleus);
  TCNSDlg dialog(owner, &chosen, "Choose nucleus", kNucleusKindNoChart, nullptr, false, kChooseNucleusResource);
  if (dialog.Execute() != win::IDOK) return false;
  nucleus = chosen;
  return true;
}

// Z is passed again as the third argument: a nucleus with Z = 20 and N = 28 gives Set(20, 28, 20).
void MakeCurrentNucleus(const Celement& nucleus) {
  CurrentNucleus.Set(nucleus.GetZ(), nucleus.GetN(), nucleus.GetZ());
}

}  // namespace

// The default chooser is the nucleus dialog, held in a replaceable function. An empty notifier is
// replaced by one that reports to the opener.
TSecondaryTargetDlg::TSecondaryTargetDlg(TWindow* parent, SettingsNotifier notifier)
    : TDialog(parent, "Options of Fragment Production in Material (wedge)"),
      chooseNucleus(ChooseWithNucleusDialog),
      notifier_(notifier ? std::move(notifier) : NotifierToOpener(parent)) {
  Place(new TStatic(this, -1, "ACCURATE"), {0, 0, 1});
  Place(new TStatic(this, -1, "FAST"), {0, 0, 2});
  Place(new TGroupBox(this, IDC_SECTARGET_POINTS_GROUP,
                      "Dimension of distributions used for fragment production calculations in Material or Wedge"),
        {0, 1, 0, 1, 3});
  points16 = Place(new TRadioButton(this, IDC_SECTARGET_POINTS16, "16"), {IDC_SECTARGET_POINTS_GROUP, 0, 1});
  points8 = Place(new TRadioButton(this, IDC_SECTARGET_POINTS8, "8"), {IDC_SECTARGET_POINTS_GROUP, 0, 2});
  Place(new TGroupBox(this, IDC_SECTARGET_TERTIARY_GROUP,
                      "Use fragments produced in Material (Wedge) for fragment production in the following Material "
                      "or Wedge  with the \"Calculate fragment production\" option turned on"),
        {0, 2, 0, 1, 3});
  tertiaryYes = Place(new TRadioButton(this, IDC_SECTARGET_TERTIARY_YES, "Yes"), {IDC_SECTARGET_TERTIARY_GROUP, 0, 1});
  tertiaryNo = Place(new TRadioButton(this, IDC_SECTARGET_TERTIARY_NO, "No"), {IDC_SECTARGET_TERTIARY_GROUP, 0, 2});
  Place(new TGroupBox(this, IDC_SECTARGET_METHOD_GROUP,
                      "Method  to calculate kinematics of fragment produced in Material or Wedge"),
        {0, 3, 0, 1, 3});
  const char* methods[] = {"Distribution", "Gaussian", "Dispersion (special case)"};
  // The position of a radio button is the method number: 0 Distribution, 1 Gaussian, 2 Dispersion.
  // Each click re-evaluates whether the number of points can be chosen.
  for (std::size_t i = 0; i < methodRadios.size(); ++i) {
    methodRadios[i] = Place(new TRadioButton(this, IDC_SECTARGET_METHOD0 + static_cast<int>(i), methods[i]),
                            {IDC_SECTARGET_METHOD_GROUP, 0, static_cast<int>(i)});
    SetCommandHandler(methodRadios[i]->GetId(), [this] { EnableDimension(); });
  }
  Place(new TButton(this, IDC_SECTARGET_ACCURATE, "set all  to\nAccurate"), {0, 4, 1});
  Place(new TButton(this, IDC_SECTARGET_FAST, "set all  to\nFast"), {0, 4, 2});
  Place(new TStatic(this, -1, "Rate Threshold for the parent-daughter link"), {0, 5, 0});
  thresholdEdit = Place(new TEdit(this, IDC_SECTARGET_THRESHOLD, kThresholdCharacters), {0, 5, 1});
  Place(new TStatic(this, -1, "pps"), {0, 5, 2});
  constexpr int kGroup = IDC_SECTARGET_RECTANGLE_GROUP;
  Place(new TGroupBox(this, kGroup, "Calculation Rectangle of fragments produced in Material"), {0, 6, 0, 1, 3});
  Place(new TStatic(this, -1, " * DAUGHTER region *"), {kGroup, 0, 0});
  Place(new TStatic(this, -1, "min"), {kGroup, 0, 2});
  Place(new TStatic(this, -1, "max"), {kGroup, 0, 3});
  const char* cornerNames[] = {"first corner =>", "second corner =>"};
  const char* axisNames[] = {"Z", "N"};
  // Row 1 holds the first corner and the Z limits, row 2 the second corner and the N limits. The
  // limits of a row do not belong to the corner beside them; they come from both corners together.
  for (int i = 0; i < 2; ++i) {
    Place(new TStatic(this, -1, cornerNames[i]), {kGroup, 1 + i, 0});
    cornerButtons[static_cast<std::size_t>(i)] = Place(new TButton(this, IDC_SECTARGET_CORNER0 + i, ""), {kGroup, 1 + i, 1});
    Place(new TStatic(this, -1, axisNames[i]), {kGroup, 1 + i, 4});
  }
  // min Z, max Z, min N, max N
  for (int i = 0; i < static_cast<int>(bounds.size()); ++i)
    bounds[static_cast<std::size_t>(i)] = Place(new TStatic(this, IDC_SECTARGET_MIN_Z + i, ""), {kGroup, 1 + i / 2, 2 + i % 2});
  statisticsButton = Place(
      new TButton(this, IDC_SECTARGET_STATISTICS, "Show statistics of fragment production in Materials (Wedges)"),
      {0, 7, 0, 1, 3});
  makeDefaultBox = Place(new TCheckBox(this, IDC_SECTARGET_MAKE_DEFAULT, "Make default"), {0, 8, 0});
  new TButton(this, win::IDOK, "Ok", true);
  new TButton(this, win::IDCANCEL, "Cancel");
  new TButton(this, IDC_SECTARGET_HELP, "Help");
  SetCommandHandler(IDC_SECTARGET_CORNER0, [this] { ChooseCorner(0); });
  SetCommandHandler(IDC_SECTARGET_CORNER0 + 1, [this] { ChooseCorner(1); });
  SetCommandHandler(IDC_SECTARGET_ACCURATE, [this] { SetAllAccurate(); });
  SetCommandHandler(IDC_SECTARGET_FAST, [this] { SetAllFast(); });
  SetCommandHandler(IDC_SECTARGET_STATISTICS, [this] { ShowStatistics(); });
  SetCommandHandler(IDC_SECTARGET_HELP, [this] { CmHelp(); });
  // Only the limits are stored, not the nuclei picked, so a reopened dialog has the lower limits
  // as its first corner and the upper ones as its second.
  const DaughterRectangle& r = SecTarget.daughters;
  corners_ = {Celement(r.MinZ(), r.MinN()), Celement(r.MaxZ(), r.MaxN())};
}

// Shows the stored settings; the corners were already loaded by the constructor.
void TSecondaryTargetDlg::SetupWindow() {
  TDialog::SetupWindow();
  statisticsButton->EnableWindow(HasProductionTargets());
  (SecTarget.pointCount == kAccuratePoints ? points16 : points8)->Check();
  (SecTarget.tertiary == 1 ? tertiaryYes : tertiaryNo)->Check();
  // A stored method outside 0 to 2 checks no button, and CmOk then leaves the stored number as it
  // is.
  if (SecTarget.method >= 0 && SecTarget.method < static_cast<int>(methodRadios.size()))
    methodRadios[static_cast<std::size_t>(SecTarget.method)]->Check();
  // Shown with three significant digits, so 0.012345 reads 0.0123. CmOk stores the number it reads
  // back from this text.
  thresholdEdit->SetText(FormattedNumber("%.3g", SecTarget.threshold));
  makeDefaultBox->Uncheck();
  // Must come before the two calls below, which return at once while it is false.
  ready_ = true;
  ShowCorners();
  EnableDimension();
}

// Writes the corner names on the buttons and the limits they span beside them. The corners need
// not be ordered: Z = 10, N = 20 and Z = 15, N = 12 give Z from 10 to 15 and N from 12 to 20.
void TSecondaryTargetDlg::ShowCorners() {
  if (!ready_) return;
  for (std::size_t i = 0; i < corners_.size(); ++i) cornerButtons[i]->SetText(corners_[i].GetName(0));
  const int z0 = corners_[0].GetZ(), z1 = corners_[1].GetZ(), n0 = corners_[0].GetN(), n1 = corners_[1].GetN();
  // Same order as bounds: minimum and maximum of Z, then of N.
  const int values[] = {std::min(z0, z1), std::max(z0, z1), std::min(n0, n1), std::max(n0, n1)};
  for (std::size_t i = 0; i < bounds.size(); ++i) bounds[i]->SetText(std::to_string(values[i]));
}

// The number of points can be chosen unless the Gaussian method is checked. Disabling leaves the
// check marks alone, so CmOk still stores the count that is marked.
void TSecondaryTargetDlg::EnableDimension() {
  if (!ready_) return;
  const bool enable = !methodRadios[kGaussianMethod]->IsChecked();
  points16->EnableWindow(enable);
  points8->EnableWindow(enable);
}

// Hides this dialog while the user picks a nucleus for corner 0 or 1, and shows it again whether
// or not one was chosen.
void TSecondaryTargetDlg::ChooseCorner(int corner) {
  Celement& nucleus = corners_[static_cast<std::size_t>(corner)];
  Show(false);
  // The current nucleus follows the corner being edited, before the chooser opens and again after
  // a choice. It stays on the old corner when the choice is cancelled.
  MakeCurrentNucleus(nucleus);
  Celement chosen(nucleus);
  // An empty function is treated as a cancelled choice, since calling it would throw. The owner is
  // the parent window because this dialog is hidden at that moment.
  if (chooseNucleus && chooseNucleus(GetParentO(), chosen)) {
    // Only Z and N are taken over from the choice.
    nucleus = Celement(chosen.GetZ(), chosen.GetN());
    MakeCurrentNucleus(nucleus);
    ShowCorners();
  }
  Show(true);
  SetFocus();
}

// Preset of 16 points, chained production and the Distribution method, with the widest rectangle
// below the projectile. The rate threshold is not part of the preset.
void TSecondaryTargetDlg::SetAllAccurate() {
  points16->Check();
  points8->Uncheck();
  tertiaryYes->Check();
  tertiaryNo->Uncheck();
  for (std::size_t i = 0; i < methodRadios.size(); ++i) methodRadios[i]->SetChecked(i == 0);
  // From 1H up to the projectile: with Z = 20 and N = 28 the limits become Z from 1 to 20 and N
  // from 0 to 28.
  corners_ = {Celement(1, 0), Celement(GlobalProjectile.GetZ(), GlobalProjectile.GetN())};
  ShowCorners();
  // Needed because the method was changed in code; leaving Gaussian makes the point buttons
  // available again.
  EnableDimension();
}

// Preset of 8 points, no chained production and the Gaussian method. Unlike the accurate preset,
// it keeps the corners the user has chosen.
void TSecondaryTargetDlg::SetAllFast() {
  points8->Check();
  points16->Uncheck();
  tertiaryNo->Check();
  tertiaryYes->Uncheck();
  for (std::size_t i = 0; i < methodRadios.size(); ++i)
    methodRadios[i]->SetChecked(static_cast<int>(i) == kGaussianMethod);
  // With Gaussian now checked, this disables both point buttons, while the mark on 8 remains for
  // CmOk to store.
  EnableDimension();
}

namespace {

// The second argument runs as long as no runner has been installed.
Hook<SecondaryTargetStatisticsRunner> statisticsRunHook(
    "statistics of fragment production in material",
    [](TWindow* owner) { TellOpensOnlyInApplication(owner, "Statistics of Fragment Production in Material"); });

}  // namespace

// The hook is shared by the dialogs of the whole process and is consulted when the button is
// pressed, so a runner installed while a dialog is open is used too.
void SetSecondaryTargetStatisticsRunner(SecondaryTargetStatisticsRunner runner) {
  statisticsRunHook.Install(std::move(runner));
}

void TSecondaryTargetDlg::ShowStatistics() { statisticsRunHook(this); }

void TSecondaryTargetDlg::CmHelp() { OpenHelpPage(kHelpPage); }

// Stores everything in SecTarget, closes the dialog and then announces the change. There is no
// counterpart for Cancel, since SecTarget is not written before this point.
void TSecondaryTargetDlg::CmOk() {
  SecTarget.pointCount = points16->IsChecked() ? kAccuratePoints : kFastPoints;
  SecTarget.tertiary = tertiaryYes->IsChecked() ? 1 : 0;
  for (std::size_t i = 0; i < methodRadios.size(); ++i)
    if (methodRadios[i]->IsChecked()) {
      // The first checked button decides; with none checked the method already stored is kept.
      SecTarget.method = static_cast<int>(i);
      break;
    }
  SecTarget.threshold = ReadLeadingNumber(thresholdEdit->GetText());
  const int z0 = corners_[0].GetZ(), z1 = corners_[1].GetZ(), n0 = corners_[0].GetN(), n1 = corners_[1].GetN();
  // Sorted again from the corners, so they may be picked in either order. The members are given as
  // minimum and maximum of Z, then of N.
  SecTarget.daughters = {std::min(z0, z1), std::max(z0, z1), std::min(n0, n1), std::max(n0, n1)};
  // Read before Destroy, while the check box still has its window; the bit itself is set at the
  // end.
  const bool makeDefault = makeDefaultBox->IsChecked();
  Destroy(win::IDOK);
  // Sent after the settings are stored and the dialog is closed, so that the opener reacts to the
  // new values.
  if (HasProductionTargets()) notifier_.Notify({kCmMechanismChanged, kCmSetupChanged});
  if (makeDefault) SetMakeDefaultBit(kMakeDefaultSecondaryTarget);
}

// Blocks until the dialog closes; the dialog object exists only for the length of this call.
int RunSecondaryTargetOptions(TWindow* parent) { return TSecondaryTargetDlg(parent).Execute(); }
