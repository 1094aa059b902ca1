// Pictures of the block settings dialogs for a look at their layout
// (tests/support/DialogPictures.h).

#include "dialogs/blocks/optical/BlockCalibrationDlg.h"
#include "dialogs/blocks/optical/BlockOptionDlg.h"
#include "dialogs/blocks/optical/BrhoDlg.h"
#include "dialogs/blocks/optical/DipoleTransportDlg.h"
#include "dialogs/blocks/optical/DriftDlg.h"
#include "dialogs/blocks/optical/ElecDipoleDlg.h"
#include "dialogs/blocks/optical/IdealMagnetDlg.h"
#include "dialogs/blocks/optical/MultipoleDlg.h"
#include "dialogs/blocks/optical/QuadCalibrDlg.h"
#include "dialogs/blocks/optical/QuadEffLenDlg.h"
#include "dialogs/blocks/optical/RotateDlg.h"
#include "dialogs/blocks/optical/ShiftDlg.h"
#include "dialogs/blocks/optical/SolDlg.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockRotate.h"
#include "separator/BlockShift.h"
#include "separator/BlockSolenoid.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockOptic.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"
#include "tests/support/DialogPictures.h"

namespace {

using OpticalDialogPictures = LineDialogTest;

TEST_F(OpticalDialogPictures, GeneralSettingsAndCalibration) {
  BLOCK_Optic* wien = AddOptic(kBlockWien, "W1");
  wien->SetSEMethod(0);
  wien->SetLength(1.5, true);
  {
    TBlockOptionDlg d(nullptr, *wien);
    DialogPicture(d, "general_block_settings");
  }
  {
    TBlockCalibrationDlg d(nullptr, *wien);
    DialogPicture(d, "block_calibration");
  }
}

TEST_F(OpticalDialogPictures, DipoleAndTransportFormalism) {
  auto* dipole = static_cast<BLOCK_D*>(Add(kBlockDipole, "D1"));
  {
    TBrhoDlg d(nullptr, *dipole);
    DialogPicture(d, "dipole");
  }
  {
    TDipoleTransportDlg d(nullptr, *dipole);
    DialogPicture(d, "dipole_transport");
  }
  {
    TIdealMagnetDlg d(nullptr);
    DialogPicture(d, "ideal_magnet");
  }
  auto* deflector = static_cast<BLOCK_ED*>(Add(kBlockElecDipole, "ED1"));
  {
    TElecDipoleDlg d(nullptr, *deflector);
    DialogPicture(d, "electrostatic_dipole");
  }
}

}  // namespace

namespace {

TEST_F(OpticalDialogPictures, DriftAndMultipoles) {
  auto* drift = static_cast<BLOCK_Drift*>(Add(kBlockDrift, "Q1"));
  drift->SetLength(0.5, false);
  drift->SetMode(kDriftMagneticMultipole);
  {
    TDriftDlg d(nullptr, *drift);
    DialogPicture(d, "drift");
  }
  {
    TMultipoleDlg d(nullptr, *drift);
    DialogPicture(d, "multipole");
  }
  {
    TEQuadDlg d(nullptr, *drift);
    DialogPicture(d, "electric_quadrupole");
  }
  {
    TQuadEffLen d(nullptr, *drift);
    DialogPicture(d, "effective_length");
  }
  double field = 5.0;
  {
    TQuadCalibr d(nullptr, *drift, field);
    DialogPicture(d, "quadrupole_calibration");
  }
}

TEST_F(OpticalDialogPictures, RotationAndShift) {
  {
    TRotateDlg d(nullptr, *static_cast<BLOCK_Rotate*>(Add(kBlockRotate, "R1")));
    DialogPicture(d, "rotation");
  }
  {
    TShiftDlg d(nullptr, *static_cast<BLOCK_Shift*>(Add(kBlockShift, "S1")));
    DialogPicture(d, "axis_shift");
  }
}

TEST_F(OpticalDialogPictures, Solenoid) {
  TSolDlg d(nullptr, *static_cast<BLOCK_Sol*>(Add(kBlockSolenoid, "SOL")));
  DialogPicture(d, "solenoid");
}

}  // namespace
