/*
 * Ties each kind of optical block to the dialog that edits it, by filling the block-editor opener
 * with lambdas. A lambda gets a request with the parent window and the block, casts the block to
 * the class its dialog works on, runs the dialog and hands back its result. A request without a
 * suitable block yields win::IDCANCEL, so the caller sees the same answer as for a cancelled
 * dialog. Two entries are registered as shared dialogs instead of by block type: the general
 * settings and the multipoles.
 */
#include "dialogs/blocks/optical/OpticalBlockDialogs.h"

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/optical/BlockOptionDlg.h"
#include "dialogs/blocks/optical/BrhoDlg.h"
#include "dialogs/blocks/optical/BuncherDlg.h"
#include "dialogs/blocks/optical/D6Dlg.h"
#include "dialogs/blocks/optical/DelayDlg.h"
#include "dialogs/blocks/optical/DriftDlg.h"
#include "dialogs/blocks/optical/ElecDipoleDlg.h"
#include "dialogs/blocks/optical/GNSDlg.h"
#include "dialogs/blocks/optical/KickerDlg.h"
#include "dialogs/blocks/optical/MultipoleDlg.h"
#include "dialogs/blocks/optical/RotateDlg.h"
#include "dialogs/blocks/optical/ShiftDlg.h"
#include "dialogs/blocks/optical/SolDlg.h"
#include "dialogs/blocks/optical/WienDlg.h"
#include "separator/BlockBuncher.h"
#include "separator/BlockCompensatingDipole.h"
#include "separator/BlockDelay.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockKicker.h"
#include "separator/BlockRotate.h"
#include "separator/BlockShift.h"
#include "separator/BlockSolenoid.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWien.h"

void RegisterOpticalBlockDialogs() {
  // The general settings work on the base block class, so a null test is enough here and no cast
  // is needed.
  RegisterSharedBlockDialog(SharedBlockDialog::kGeneralBlockSettings, [](const BlockDialogRequest& r) {
    return r.block ? TBlockOptionDlg(r.parent, *r.block).Execute() : win::IDCANCEL;
  });
  // dynamic_cast gives null both for a null block and for a block of another class, so the single
  // test covers both cases. The entries below follow the same pattern.
  RegisterBlockDialog(kBlockDipole, [](const BlockDialogRequest& r) {
    auto* dipole = dynamic_cast<BLOCK_D*>(r.block);
    return dipole ? TBrhoDlg(r.parent, *dipole).Execute() : win::IDCANCEL;
  });
  RegisterBlockDialog(kBlockElecDipole, [](const BlockDialogRequest& r) {
    auto* deflector = dynamic_cast<BLOCK_ED*>(r.block);
    return deflector ? TElecDipoleDlg(r.parent, *deflector).Execute() : win::IDCANCEL;
  });
  RegisterBlockDialog(kBlockWien, [](const BlockDialogRequest& r) {
    auto* wien = dynamic_cast<BLOCK_Wien*>(r.block);
    return wien ? TWienDlg(r.parent, *wien).Execute() : win::IDCANCEL;
  });
  RegisterBlockDialog(kBlockGasFilled, [](const BlockDialogRequest& r) {
    auto* gfs = dynamic_cast<BLOCK_GFS*>(r.block);
    return gfs ? TGNSDlg(r.parent, *gfs).Execute() : win::IDCANCEL;
  });
  RegisterBlockDialog(kBlockCompDipole, [](const BlockDialogRequest& r) {
    auto* d6 = dynamic_cast<BLOCK_D6*>(r.block);
    return d6 ? TD6Dlg(r.parent, *d6).Execute() : win::IDCANCEL;
  });
  RegisterBlockDialog(kBlockDelay, [](const BlockDialogRequest& r) {
    auto* delay = dynamic_cast<BLOCK_Delay*>(r.block);
    return delay ? TDelayDlg(r.parent, *delay).Execute() : win::IDCANCEL;
  });
  // Blocks of the RF separator type are BLOCK_Kicker objects, so the type constant and the class
  // differ in name here.
  RegisterBlockDialog(kBlockRFSeparator, [](const BlockDialogRequest& r) {
    auto* kicker = dynamic_cast<BLOCK_Kicker*>(r.block);
    return kicker ? TKickerDlg(r.parent, *kicker).Execute() : win::IDCANCEL;
  });
  RegisterBlockDialog(kBlockBuncher, [](const BlockDialogRequest& r) {
    auto* buncher = dynamic_cast<BLOCK_Buncher*>(r.block);
    return buncher ? TBuncherDlg(r.parent, *buncher).Execute() : win::IDCANCEL;
  });
  // Opened by block type, a drift gets TDriftDlg whatever its mode; the mode's own parameters are
  // reached through the shared multipole entry below.
  RegisterBlockDialog(kBlockDrift, [](const BlockDialogRequest& r) {
    auto* drift = dynamic_cast<BLOCK_Drift*>(r.block);
    return drift ? TDriftDlg(r.parent, *drift).Execute() : win::IDCANCEL;
  });
  // Both multipole modes live in the same class, BLOCK_Drift, so the cast cannot tell them apart
  // and GetMode picks the dialog.
  RegisterSharedBlockDialog(SharedBlockDialog::kMultipoles, [](const BlockDialogRequest& r) {
    auto* drift = dynamic_cast<BLOCK_Drift*>(r.block);
    if (!drift) return win::IDCANCEL;
    if (drift->GetMode() == kDriftElectricQuadrupole) return TEQuadDlg(r.parent, *drift).Execute();
    // A drift in neither of the two modes has no pole or voltage parameters to edit, so no window
    // opens and the result is win::IDCANCEL.
    return drift->GetMode() == kDriftMagneticMultipole ? TMultipoleDlg(r.parent, *drift).Execute() : win::IDCANCEL;
  });
  RegisterBlockDialog(kBlockRotate, [](const BlockDialogRequest& r) {
    auto* rotation = dynamic_cast<BLOCK_Rotate*>(r.block);
    return rotation ? TRotateDlg(r.parent, *rotation).Execute() : win::IDCANCEL;
  });
  RegisterBlockDialog(kBlockShift, [](const BlockDialogRequest& r) {
    auto* shift = dynamic_cast<BLOCK_Shift*>(r.block);
    return shift ? TShiftDlg(r.parent, *shift).Execute() : win::IDCANCEL;
  });
  RegisterBlockDialog(kBlockSolenoid, [](const BlockDialogRequest& r) {
    auto* solenoid = dynamic_cast<BLOCK_Sol*>(r.block);
    return solenoid ? TSolDlg(r.parent, *solenoid).Execute() : win::IDCANCEL;
  });
}
