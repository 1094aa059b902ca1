/*
 * Designs a curved degrader profile for one slope angle and lets the user plot it or make it the
 * wedge's current profile. The mode selects the angle: from the scan, typed by the user, or that
 * of the current profile. UpdateView copies it to chosenAngle, ComputeProfile builds the work
 * profile from it, and MakeCurrent hands that profile over. The dirty flag links these steps: a
 * change sets it, a computation clears it, and the buttons follow it.
 */
#include "dialogs/blocks/wedge/CurvedDlg.h"

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/wedge/ProfileFileCommands.h"
#include "dialogs/blocks/wedge/ProfileWindows.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ProfileFileChoice.h"
#include "separator/CurvedProfile.h"
#include "separator/WedgeEditCompanion.h"
#include "transport/wedge/ProfilePlots.h"

namespace {

using K = TControlKind;

constexpr double kUnknown = -777.0;
// Position of "User-defined" in the mode names of kCurvedTraits below. Modes 0 and 1 are the
// achromatic and monochromatic entries, so the names and the switch in UpdateView must keep the
// same order.
constexpr int kUserDefinedMode = 2;

const TControlRow kCurvedRows[] = {
    {-1, K::kStatic, "h (mm)", {IDC_PROFILE_GROUP, 3, 0}},
    {IDC_HEIGHT, K::kStatic, "", {IDC_PROFILE_GROUP, 3, 1}},
    {-1, K::kStatic, "e0 (micron)", {IDC_PROFILE_GROUP, 4, 0}},
    {IDC_THINNEST, K::kStatic, "", {IDC_PROFILE_GROUP, 4, 1}},
};

const ProfileKindTraits kCurvedTraits{kProfileCurved,
                                      kCmCurvedProfileOpenName,
                                      kCmCurvedProfileSaveName,
                                      kSlotCurvedDegraderFile,
                                      &CurvedProfileFileChosen,
                                      {"Achromatic", "Monochromatic", "User-defined"}};

}  // namespace

TCurvedDlg::TCurvedDlg(TWindow* parent, BLOCK_Wedge_Dlg& shape, int resourceId)
    : TProfileDegraderDlg(parent, shape, resourceId, "Curved Profile degrader  in  dispersive focal plane",
                          kCurvedTraits) {
  CreateControls(this, kCurvedRows);
  heightText = ControlById<TStatic>(IDC_HEIGHT);
  thinnestText = ControlById<TStatic>(IDC_THINNEST);
  userAngleLabel->SetText("User-defined");
  pointCountLabel->SetText("Dimension of wedge angle\n\rdistributions  (default 16)");
  SetCommandHandler(IDC_PLOT_PROFILE, [this] { PlotProfile(); });
  SetCommandHandler(IDC_CALCULATE, [this] { ComputeProfile(); });
  SetCommandHandler(IDC_MAKE_CURRENT, [this] { MakeCurrent(); });
}

void TCurvedDlg::SetupWindow() {
  TProfileDegraderDlg::SetupWindow();
  heightText->SetText(CellNumber("%.2f", h));
  SetupProfileControls(wedge->GetDesiredProfile());
  userAngle = wedge->GetShapeParameter();
  userAngleEdit->SetText(CellNumber("%.4f", userAngle));
  ready = true;
  // Needs ready to be true, or it would return without computing the limits.
  RefreshLimits();
  UpdateView();
}

void TCurvedDlg::UserAngleChanged() {
  if (!ready) return;
  userAngle = CellDouble(userAngleEdit->GetText(), 20);
  // The typed angle is remembered in every mode, but it makes the profile stale only in the mode
  // that uses it.
  if (mode != kUserDefinedMode) return;
  dirty = true;
  UpdateView();
}

void TCurvedDlg::UpdateView() {
  if (!ready) return;
  userAngleEdit->EnableWindow(mode == kUserDefinedMode);
  switch (mode) {
    case 0: chosenAngle = shape.achromaticScanAngle; break;
    case 1: chosenAngle = shape.monochromaticScanAngle; break;
    case kUserDefinedMode: chosenAngle = userAngle; break;
    default: chosenAngle = currentAngle; break;
  }
  const bool computable = mode != kCurrentProfileMode && dirty;
  // Calculate and Plot are never enabled together. In mode 0 with dirty set only Calculate is
  // available; after a computation giving e0 = 350, Plot and Make current are enabled instead.
  calculateButton->EnableWindow(computable);
  plotProfileButton->EnableWindow(!computable);
  makeCurrentButton->EnableWindow(mode != kCurrentProfileMode && !dirty && e0 > 0);
  if (mode == kCurrentProfileMode) {
    // Cleared so that handlers set off while the fields are filled return at once and do not come
    // back into this method.
    ready = false;
    TakeProfileValues();
    ready = true;
    ShowExtent(true);
    heightText->SetText(CellNumber("%.2f", h));
    thinnestText->SetText(CellNumber("%.2f", e0));
  } else {
    ShowExtent(false);
    heightText->SetText(dirty || h == kUnknown ? " " : CellNumber("%.2f", h));
    thinnestText->SetText(dirty ? " " : CellNumber("%.3f", e0));
  }
  UpdateSharedView();
}

void TCurvedDlg::ComputeProfile() {
  if (!(wedge->GetThickness() > 0) || mode == kCurrentProfileMode || scanState == kScanRunning) return;
  if (scanState == kScanNotRequested) scanState = kScanRequested;
  if (scanState == kScanRequested) {
    RunAngleScan();
    // Moves the angle just scanned into chosenAngle; without this call the design below would use
    // the angle from before the scan.
    UpdateView();
  }
  dirty = false;
  const CurvedProfileDesign design = DesignCurvedProfile(shape, *workProfile, X0, L, chosenAngle);
  e0 = design.e0;
  h = design.h;
  if (!design.built) {
    MessageBox("Settings are wrong! \nThickness (at X=0) \nis negative.", "\"ORSO++\" -  Attention!",
               win::MB_OK | win::MB_ICONSTOP);
  }
  UpdateView();
}

void TCurvedDlg::PlotProfile() {
  // For the current profile this call returns at once, and the work profile is plotted as it
  // stands.
  if (dirty) ComputeProfile();
  OpenProfilePlotWindow(DescribeCurvedProfilePlot(*workProfile, e0, h, Window(), Describe(chosenAngle, true)));
}

void TCurvedDlg::MakeCurrent() {
  double angle = userAngle;
  if (mode == 0) angle = shape.achromaticScanAngle;
  if (mode == 1) angle = shape.monochromaticScanAngle;
  const ProfileDescription description = Describe(angle, false);
  // The angle and mode go with the profile only when it becomes the current one.
  if (!MakeWorkProfileCurrent(description, h, e0)) return;
  currentAngle = angle;
  // Stored while mode still names the source of the angle, before the list moves to the current
  // profile; SetupWindow reads it back at the next opening.
  wedge->SetDesiredProfile(mode);
  modeList->SetSelIndex(kCurrentProfileMode);
  ModeChanged();
}
