// The block editors and their sub-dialogs.

#include <string>

#include "dialogs/blocks/line/AccDlg.h"
#include "dialogs/blocks/line/AccLimitDlg.h"
#include "dialogs/blocks/line/AngleDMDlg.h"
#include "dialogs/blocks/line/SetupQDlg.h"
#include "dialogs/blocks/line/SetupQuadDlg.h"
#include "dialogs/blocks/line/SpectrometerDlg.h"
#include "dialogs/blocks/material/AbsorbedDoseDlg.h"
#include "dialogs/blocks/material/CalibrThickDlg.h"
#include "dialogs/blocks/material/CompoundDlg.h"
#include "dialogs/blocks/material/DefectDlg.h"
#include "dialogs/blocks/material/GasDenDlg.h"
#include "dialogs/blocks/material/MatDlg.h"
#include "dialogs/blocks/material/PTDlg.h"
#include "dialogs/blocks/material/StripperDlg.h"
#include "dialogs/blocks/material/TargetDlg.h"
#include "dialogs/blocks/material/ThickAngleDlg.h"
#include "dialogs/blocks/material/ThicknessDlg.h"
#include "dialogs/blocks/material/WedgeDlg.h"
#include "dialogs/blocks/matrix/BlockOpticMatrixDlg.h"
#include "dialogs/blocks/matrix/CalculatorMatrixDlg.h"
#include "dialogs/blocks/matrix/FitDlg.h"
#include "dialogs/blocks/matrix/OpticMatrixAndBeamDlg.h"
#include "dialogs/blocks/matrix/OpticMatrixDlg.h"
#include "dialogs/blocks/optical/BeamDlg.h"
#include "dialogs/blocks/optical/BeamOptimumDlg.h"
#include "dialogs/blocks/optical/BlockCalibrationDlg.h"
#include "dialogs/blocks/optical/BlockOptionDlg.h"
#include "dialogs/blocks/optical/BrhoDlg.h"
#include "dialogs/blocks/optical/BuncherDlg.h"
#include "dialogs/blocks/optical/D6Dlg.h"
#include "dialogs/blocks/optical/DelayDlg.h"
#include "dialogs/blocks/optical/DelayFileDlg.h"
#include "dialogs/blocks/optical/DipoleTransportDlg.h"
#include "dialogs/blocks/optical/DriftDlg.h"
#include "dialogs/blocks/optical/ElecDipoleDlg.h"
#include "dialogs/blocks/optical/GNSDlg.h"
#include "dialogs/blocks/optical/IdealMagnetDlg.h"
#include "dialogs/blocks/optical/KickerDlg.h"
#include "dialogs/blocks/optical/MultipoleDlg.h"
#include "dialogs/blocks/optical/QuadCalibrDlg.h"
#include "dialogs/blocks/optical/QuadEffLenDlg.h"
#include "dialogs/blocks/optical/RFOptimisationDlg.h"
#include "dialogs/blocks/optical/RotateDlg.h"
#include "dialogs/blocks/optical/ShiftDlg.h"
#include "dialogs/blocks/optical/SolDlg.h"
#include "dialogs/blocks/optical/WienDlg.h"
#include "dialogs/blocks/wedge/CurvedDlg.h"
#include "dialogs/blocks/wedge/CurvedWedgeDlg.h"
#include "dialogs/blocks/wedge/CustomShapeDlg.h"
#include "documents/setup/SetupDocument.h"
#include "physics/Globals.h"
#include "separator/BlockBuncher.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompensatingDipole.h"
#include "separator/BlockDelay.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockFit.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockKicker.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockRotate.h"
#include "separator/BlockShift.h"
#include "separator/BlockSolenoid.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWedge.h"
#include "separator/BlockWien.h"
#include "separator/LineBeam.h"
#include "separator/WedgeEditCompanion.h"
#include "tests/app/WindowCases.h"

namespace {

// No fallback arguments are passed, so LineBlock throws std::logic_error when the example line has
// no dipole. It finds the block by its type number and then casts without a check, so the constant
// and the class given here must belong together. A wrong pair would compile and then misuse the
// block.
BLOCK_D& Dipole(WindowContext& c) { return c.LineBlock<BLOCK_D>(kBlockDipole); }
// TCalibrThickDlg calls this twice in one argument list and gets the same block both times,
// because FirstBlock walks from the head of the line and stops at the first match. The block and
// the material it is given therefore belong together.
BLOCK_M& Material(WindowContext& c) { return c.LineBlock<BLOCK_M>(kBlockMaterial); }
// This is the wedge of the line itself, not a copy, so a dialog that changes it leaves the change
// in the line for whatever is opened on it later.
BLOCK_Wedge& Wedge(WindowContext& c) { return c.LineBlock<BLOCK_Wedge>(kBlockWedge); }
// Each call builds a new shape object around the same wedge of the line. The curved and custom
// shape dialogs thus start from separate objects, while the wedge behind them is shared. The
// context keeps the shape alive, but the wedge belongs to the line, which has to outlast it.
BLOCK_Wedge_Dlg& WedgeShape(WindowContext& c) { return c.Keep<BLOCK_Wedge_Dlg>(&Wedge(c)); }

// A drift of the mode, made for the window when the example line has none.
BLOCK_Drift& Drift(WindowContext& c, int mode) {
  // Each call keeps a new drift, so the dialogs that take one do not see each other's edits.
  auto& drift = c.Keep<BLOCK_Drift>("Q1", nullptr);
  // The mode decides which kind of drift the dialog meets: TEQuadDlg asks for the electric
  // quadrupole, while TDriftDlg, TMultipoleDlg, TQuadCalibr and TQuadEffLen ask for the magnetic
  // multipole.
  drift.SetMode(mode);
  // The length is set before the drift is returned, so the dialog's constructor already finds 0.5
  // and not whatever the BLOCK_Drift constructor left.
  drift.SetLength(0.5, true);
  return drift;
}

// Rows use three sources of data: blocks of the example line, application globals passed in place,
// and values from Keep. Only the last are private to the context, so check which one a row uses
// before letting a test edit through its window. The lambdas capture nothing, which lets one row
// be opened repeatedly with different contexts.
const WindowCase kCases[] = {
    // Acceptances, slits and the line editors.
    {"TAccDlg", [](WindowContext& c) { return NewWindow<TAccDlg>(c.Main(), Dipole(c)); }},
    {"TAccLimitDlg",
     [](WindowContext& c) {
       // The starting value 12.5 lies between the two bounds that follow, -50.0 and 50.0, so the
       // dialog opens on a value within its own range. Keep these three consistent when changing
       // one.
       return NewWindow<TAccLimitDlg>(c.Main(), &c.Keep<double>(12.5), -50.0, 50.0, "Slit X min");
     }},
    {"TAngleDM_Dlg",
     [](WindowContext& c) { return NewWindow<TAngleDM_Dlg>(c.Main(), &c.Keep<double>(10.0), &c.Keep<double>(20.0)); }},
    {"TSetupQDlg", [](WindowContext& c) { return NewWindow<TSetupQDlg>(c.Main(), c.Keep<Creglage>(SettingFragment)); }},
    {"TSetupQuadDlg", [](WindowContext& c) { return NewWindow<TSetupQuadDlg>(c.Main()); }},
    {"TSpectrometerDlg", [](WindowContext& c) { return NewWindow<TSpectrometerDlg>(c.Main()); }},

    // Matter: targets, strippers, wedges, layers and their materials.
    {"TAbsorbedDoseDlg",
     [](WindowContext& c) { return NewWindow<TAbsorbedDoseDlg>(c.Main(), BlockLine.target->GetMaterial(), 0.1); }},
    {"TCalibrThickDlg",
     [](WindowContext& c) { return NewWindow<TCalibrThickDlg>(c.Main(), Material(c), Material(c).GetMaterial()); }},
    {"TCompoundDlg", [](WindowContext& c) { return NewWindow<TCompoundDlg>(c.Main(), Material(c).GetMaterial()); }},
    {"TDefectDlg", [](WindowContext& c) { return NewWindow<TDefectDlg>(c.Main(), Material(c).GetMaterial()); }},
    {"TGasDenDlg",
     [](WindowContext& c) {
       // Four values are kept within one argument list, in an order the language does not fix. The
       // addresses stay good even when the context's vector grows, because each value has its own
       // heap object and only the shared_ptr handles move. The last two are both 0.0 but are
       // distinct doubles.
       return NewWindow<TGasDenDlg>(c.Main(), Material(c).GetMaterial(), &c.Keep<double>(293.0), &c.Keep<double>(760.0),
                                    &c.Keep<double>(0.0), &c.Keep<double>(0.0));
     }},
    {"TMatDlg", [](WindowContext& c) { return NewWindow<TMatDlg>(c.Main(), Material(c), kThicknessModeFull); }},
    {"TPTDlg", [](WindowContext& c) { return NewWindow<TPTDlg>(c.Main()); }},
    {"TStripperDlg",
     [](WindowContext& c) { return NewWindow<TStripperDlg>(c.Main(), *BlockLine.stripper, kThicknessModeFull); }},
    {"TTargetDlg",
     [](WindowContext& c) { return NewWindow<TTargetDlg>(c.Main(), *BlockLine.target, kThicknessModeFull); }},
    {"TTargetFusionDlg",
     [](WindowContext& c) { return NewWindow<TTargetFusionDlg>(c.Main(), *BlockLine.target, kThicknessModeFull); }},
    {"TThickAngleDlg", [](WindowContext& c) { return NewWindow<TThickAngleDlg>(c.Main(), Material(c).GetMaterial()); }},
    {"TThicknessDlg",
     [](WindowContext& c) {
       // The caption needs no Keep, since a string literal lives as long as the program.
       return NewWindow<TThicknessDlg>(c.Main(), Material(c).GetMaterial(), "Range to", kThicknessModeFull);
     }},
    {"TWedgeDlg", [](WindowContext& c) { return NewWindow<TWedgeDlg>(c.Main(), Wedge(c)); }},
    {"TCurvedDlg", [](WindowContext& c) { return NewWindow<TCurvedDlg>(c.Main(), WedgeShape(c)); }},
    {"TCurvedWedgeDlg", [](WindowContext& c) { return NewWindow<TCurvedWedgeDlg>(c.Main(), WedgeShape(c)); }},
    {"TCustomShapeDlg", [](WindowContext& c) { return NewWindow<TCustomShapeDlg>(c.Main(), WedgeShape(c)); }},

    // Optical blocks.
    {"TBeamDlg",
     [](WindowContext& c) {
       // The projectile is a kept copy, so edits made through that pointer do not reach
       // GlobalProjectile. LineInitialBeam and LineBeamOffsets are handed over by address, so a
       // write through those does change the application's own beam.
       return NewWindow<TBeamDlg>(c.Main(), &c.Keep<Cproj>(GlobalProjectile), &LineInitialBeam, &LineBeamOffsets,
                                  kNucleusKindClosingPick, &c.Keep<int>(0), 1, kBeamDlgFull);
     }},
    {"TBeamOptimumDlg",
     [](WindowContext& c) { return NewWindow<TBeamOptimumDlg>(c.Main(), &SetupDocument.opticsBeam); }},
    {"TBlockCalibrationDlg", [](WindowContext& c) { return NewWindow<TBlockCalibrationDlg>(c.Main(), Dipole(c)); }},
    {"TBlockOptionDlg", [](WindowContext& c) { return NewWindow<TBlockOptionDlg>(c.Main(), Dipole(c)); }},
    {"TBrhoDlg", [](WindowContext& c) { return NewWindow<TBrhoDlg>(c.Main(), Dipole(c)); }},
    {"TBuncherDlg",
     [](WindowContext& c) {
       // The name and the null pointer are used only when the line has no buncher; otherwise the
       // existing one is returned and they are ignored. The null must be written nullptr: a plain
       // 0 would be forwarded as an int, which does not convert to a pointer.
       return NewWindow<TBuncherDlg>(c.Main(), c.LineBlock<BLOCK_Buncher>(kBlockBuncher, "B1", nullptr));
     }},
    {"TD6Dlg",
     [](WindowContext& c) {
       // The class and constant differ in name here, yet they must describe the same block, as the
       // cast in LineBlock relies on it.
       return NewWindow<TD6Dlg>(c.Main(), c.LineBlock<BLOCK_D6>(kBlockCompDipole, "C1", nullptr));
     }},
    {"TDelayDlg",
     [](WindowContext& c) {
       // When the line has no delay, this row and TDelayFileDlg each keep a block of their own
       // called T1; when it has one, both work on that same block.
       return NewWindow<TDelayDlg>(c.Main(), c.LineBlock<BLOCK_Delay>(kBlockDelay, "T1", nullptr));
     }},
    {"TDelayFileDlg",
     [](WindowContext& c) {
       // The delay comes from the line or from the context, so it outlives this lambda, and
       // anything the region refers to inside it remains valid while the window is open.
       auto& delay = c.LineBlock<BLOCK_Delay>(kBlockDelay, "T1", nullptr);
       // Index 0 picks the first region, so a delay made from the fallback arguments must already
       // have one after construction.
       return NewWindow<TDelayFileDlg>(c.Main(), delay.RateSet().Region(0));
     }},
    {"TDipoleTransportDlg", [](WindowContext& c) { return NewWindow<TDipoleTransportDlg>(c.Main(), Dipole(c)); }},
    {"TDriftDlg", [](WindowContext& c) { return NewWindow<TDriftDlg>(c.Main(), Drift(c, kDriftMagneticMultipole)); }},
    {"TEQuadDlg", [](WindowContext& c) { return NewWindow<TEQuadDlg>(c.Main(), Drift(c, kDriftElectricQuadrupole)); }},
    {"TElecDipoleDlg",
     [](WindowContext& c) {
       return NewWindow<TElecDipoleDlg>(c.Main(), c.LineBlock<BLOCK_ED>(kBlockElecDipole, "E1", nullptr));
     }},
    {"TGNSDlg",
     [](WindowContext& c) {
       return NewWindow<TGNSDlg>(c.Main(), c.LineBlock<BLOCK_GFS>(kBlockGasFilled, "G1", nullptr));
     }},
    {"TIdealMagnetDlg", [](WindowContext& c) { return NewWindow<TIdealMagnetDlg>(c.Main()); }},
    {"TKickerDlg",
     [](WindowContext& c) {
       // The block is looked up as kBlockRFSeparator though its class is BLOCK_Kicker; T_RFopt_Dlg
       // uses the same pair, so both rows must change together.
       return NewWindow<TKickerDlg>(c.Main(), c.LineBlock<BLOCK_Kicker>(kBlockRFSeparator, "K1", nullptr));
     }},
    {"TMultipoleDlg",
     [](WindowContext& c) { return NewWindow<TMultipoleDlg>(c.Main(), Drift(c, kDriftMagneticMultipole)); }},
    {"TQuadCalibr",
     [](WindowContext& c) {
       // Keep returns an lvalue, which NewWindow forwards as a reference, so the dialog can take
       // the number by reference and still find it after the lambda ends. Its 0.5 equals the
       // length that Drift sets.
       return NewWindow<TQuadCalibr>(c.Main(), Drift(c, kDriftMagneticMultipole), c.Keep<double>(0.5));
     }},
    {"TQuadEffLen",
     [](WindowContext& c) { return NewWindow<TQuadEffLen>(c.Main(), Drift(c, kDriftMagneticMultipole)); }},
    {"T_RFopt_Dlg",
     [](WindowContext& c) {
       // With no such block in the line, this call makes a second K1 and does not reuse the one
       // from the TKickerDlg row.
       return NewWindow<T_RFopt_Dlg>(c.Main(), c.LineBlock<BLOCK_Kicker>(kBlockRFSeparator, "K1", nullptr), 0.0);
     }},
    {"TRotateDlg",
     [](WindowContext& c) {
       return NewWindow<TRotateDlg>(c.Main(), c.LineBlock<BLOCK_Rotate>(kBlockRotate, "R1", nullptr));
     }},
    {"TShiftDlg",
     [](WindowContext& c) {
       return NewWindow<TShiftDlg>(c.Main(), c.LineBlock<BLOCK_Shift>(kBlockShift, "S1", nullptr));
     }},
    {"TSolDlg",
     [](WindowContext& c) {
       return NewWindow<TSolDlg>(c.Main(), c.LineBlock<BLOCK_Sol>(kBlockSolenoid, "L1", nullptr));
     }},
    {"TWienDlg", [](WindowContext& c) { return NewWindow<TWienDlg>(c.Main(), c.LineBlock<BLOCK_Wien>(kBlockWien)); }},

    // Matrices.
    {"TBlockOpticMatrixDlg",
     [](WindowContext& c) { return NewWindow<TBlockOpticMatrixDlg>(c.Main(), Dipole(c), &LineInitialBeam); }},
    {"TCalculatorMatrixDlg", [](WindowContext& c) { return NewWindow<TCalculatorMatrixDlg>(c.Main()); }},
    {"TFitDlg",
     [](WindowContext& c) { return NewWindow<TFitDlg>(c.Main(), c.LineBlock<BLOCK_Fit>(kBlockFit, "F1", nullptr)); }},
    {"TOpticMatrixAndBeamDlg",
     [](WindowContext& c) {
       // The address is that of the dipole's own matrix, so edits through it alter the block in
       // the line. The title is fixed text and does not follow the name of the block found.
       return NewWindow<TOpticMatrixAndBeamDlg>(c.Main(), &Dipole(c).OwnMatrix(), &SetupDocument.opticsBeam, "Dipole 1",
                                                true);
     }},
    {"TOpticMatrixSimpleCancelDlg",
     [](WindowContext& c) {
       // This dialog gets a kept copy of the matrix, unlike the neighbouring rows, so whatever it
       // writes leaves the dipole as it was.
       return NewWindow<TOpticMatrixSimpleCancelDlg>(c.Main(), &c.Keep<MATRIX>(Dipole(c).OwnMatrix()), "Dipole 1",
                                                     kMaskLowerTriangle, 0);
     }},
    {"TOpticMatrixSimpleDlg",
     [](WindowContext& c) {
       return NewWindow<TOpticMatrixSimpleDlg>(c.Main(), &Dipole(c).OwnMatrix(), "Dipole 1", true);
     }},
    {"TWienMatrixDlg",
     [](WindowContext& c) {
       // A missing Wien block makes this throw, and the error text carries the type number. No
       // substitute is built, so the example line has to contain one for this row and for
       // TWienDlg.
       auto& wien = c.LineBlock<BLOCK_Wien>(kBlockWien);
       // The matrix is the block's own while the number beside it is a private value starting at
       // 1.0, so only matrix edits outlast the context.
       return NewWindow<TWienMatrixDlg>(c.Main(), &wien.OwnMatrix(), &c.Keep<double>(1.0));
     }},
};

}  // namespace

// The array converts to a span with its length deduced, so a new row needs no count to be updated.
// WindowCases copies these rows first, ahead of the models.
std::span<const WindowCase> BlockWindowCases() { return kCases; }
