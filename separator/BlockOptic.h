#pragma once
// The base of every block with transfer optics (kinds 2 and 3): drifts, rotations, shifts and
// fit constraints, dipoles, Wien filters, RF blocks, the solenoid and the delay block.
//
// It holds the block's own and cumulative first- and second-order matrices (R and T1..T6, in
// the unit code of the line, normally 0: mm, mrad, %), the beam envelope at the block, the
// higher-order terms of an outside optics file, the block's tuning (rigidity and the
// charge-state setting Z - Q of its section), the fit ranges of the optics fit, the names of
// a calibration table and of an outside optics matrix file, and the seven virtual operations
// (slots 9 to 15) through which the line tunes and recomputes its blocks.
//
// E-block / S-block (SE method 1 / 0): an E-block computes its matrix from its physical
// parameters, an S-block takes it from its settings or a file.

#include <array>
#include <optional>
#include <string>

#include "separator/Beam.h"
#include "separator/Block.h"
#include "separator/HighOrderElement.h"
#include "separator/OpticalMatrix.h"
#include "separator/TransferMap.h"

// A range of the optics fit for one field of a block.
struct FitRange {
  double lower = -100.0;
  double upper = 100.0;
  double gate = 0.0;
  int use = 0;
  int reserved = 0;  // kept for the stored files; always 0 here
};

// Values of the own and cumulative first-order matrices that UpdateCumulative stores, per
// transverse plane (0 x, 1 y).
struct StoredOpticalValues {
  std::array<double, 2> ownDispersion{0.0, 0.0};            // own R(1,6), R(3,6)
  std::array<double, 2> ownMagnification{1.0, 1.0};         // own R(1,1), R(3,3)
  std::array<double, 2> cumulativeMagnification{1.0, 1.0};  // see UpdateCumulative
  std::array<double, 2> ownAngularDispersion{0.0, 0.0};     // own R(2,6), R(4,6)
  std::array<double, 2> ownAngularMagnification{1.0, 1.0};  // own R(2,2), R(4,4)
  std::array<double, 2> cumulativeDispersion{0.0, 0.0};     // cumulative R(1,6), R(3,6)
};

class BLOCK_Optic : public BLOCK {
 public:
  // A block of kind 3, S-block, with unit matrices, zero second order and no higher-order
  // terms; both slits in use, shown and joint.
  BLOCK_Optic(int type, const char* name, BLOCK* after);

  // --- Slots 9 to 15 ---
  // Recomputes the own matrix; request is true when another part of the program (tuning, the
  // optics fit) asks for it, false for the block's own recomputations and the line's. True
  // when the matrix was recomputed. Base: nothing, false.
  virtual bool ComputeMatrix(bool request);
  // 0 S-block, 1 E-block; an E-block draws no quadrupoles of its own.
  virtual void SetSEMethod(int method);
  virtual void SetReferenceMomentum(double momentum);  // [MeV/c]; base: nothing
  virtual void SetBrho(double brho);                   // [T m]; base: nothing
  virtual double GetBrho();                            // [T m]; base: 0
  // What a retune changes of the block, as SaveTuning keeps it: the rigidity (slot 13, put back
  // through slot 12) and, for a block whose rigidity does not give its fields back, those fields.
  struct Tuning {
    double brho = 0.0;               // [T m]
    std::array<double, 2> fields{};  // Wien filter: E [kV/m], B [G]; solenoid: field [T], current [A]
  };
  // Remembers the block's tuning; RestoreTuning puts it back.
  virtual void SaveTuning();
  virtual void RestoreTuning();

  // --- Settings ---
  int GetSEMethod() const { return seMethod_; }
  bool HasSecondOrder() const { return secondOrder_; }
  void SetSecondOrder(bool on) { secondOrder_ = on; }
  bool HasHighOrderLines() const { return highOrderLines_; }
  void SetHighOrderLines(bool on) { highOrderLines_ = on; }
  int GetZmQ() const { return zmq_; }
  void SetZmQ(int zmq) { zmq_ = zmq; }
  int GetSavedZmQ() const { return savedZmQ_; }
  void SetSavedZmQ(int zmq) { savedZmQ_ = zmq; }
  // The electron count (Z - Q) of the section copied into its saved copy, and back.
  void SaveZmQ() { savedZmQ_ = zmq_; }
  void RestoreZmQ() { zmq_ = savedZmQ_; }
  double GetSavedBrho() const { return savedTuning_.brho; }
  // The kept tuning as a whole, for a caller that keeps another's while it saves its own.
  const Tuning& GetSavedTuning() const { return savedTuning_; }
  void SetSavedTuning(const Tuning& tuning) { savedTuning_ = tuning; }
  // 0 nothing, 1 keep the matrix and rescale the field, 2 keep the field and recompute the
  // matrix (kLastCalculateAuto), on a change of rigidity.
  static constexpr int kLastCalculateAuto = 2;
  int GetCalculateAuto() const { return calculateAuto_; }
  void SetCalculateAuto(int mode) { calculateAuto_ = mode; }
  // 1: the matrix may be recomputed when another part of the program asks for it.
  int GetRemotePermission() const { return remotePermission_; }
  void SetRemotePermission(int permission) { remotePermission_ = permission; }
  // The value row of the block's dialog in which the user set it last (0 for a new block).
  int GetDialogRow() const { return dialogRow_; }
  void SetDialogRow(int row) { dialogRow_ = row; }
  // Share of the block length that is field region (Wien filter, RF blocks).
  double GetLengthJustFilter() const { return lengthJustFilter_; }
  void SetLengthJustFilter(double share) { lengthJustFilter_ = share; }
  // Quadrupoles drawn before / after the device and whether they are hidden.
  int GetBeforeQuad() const { return beforeQuad_; }
  int GetAfterQuad() const { return afterQuad_; }
  void SetQuadrupolesDrawn(int before, int after) {
    beforeQuad_ = before;
    afterQuad_ = after;
  }
  bool GetQuadsBeforeHidden() const { return quadsBeforeHidden_; }
  bool GetQuadsAfterHidden() const { return quadsAfterHidden_; }
  void SetQuadsHidden(bool before, bool after) {
    quadsBeforeHidden_ = before;
    quadsAfterHidden_ = after;
  }
  // Shape of the angular acceptance: 0 rectangle, 1 ellipse.
  int GetAngAcceptanceShape() const { return angAcceptanceShape_; }
  void SetAngAcceptanceShape(int shape) { angAcceptanceShape_ = shape; }
  FitRange& BFitting() { return bFitting_; }
  FitRange& SFitting() { return sFitting_; }

  // Names of the field calibration table (*.cal) and of an outside optics matrix file; none
  // when not set. A new name is cut at its first line end; null clears it. While an outside
  // file is named the block's matrices come from it and are not recomputed.
  const std::optional<std::string>& GetCalibrationFile() const { return calibrationFile_; }
  const std::optional<std::string>& GetCosyFile() const { return cosyFile_; }
  void SetCalibrationFile(const char* text);
  void SetCosyFile(const char* text);

  // --- What an editor keeps to put back on Cancel ---
  // What a switch of the construction mode changes besides the mode: the length [m], the
  // quadrupoles drawn beside the block and the filter share of the length.
  struct Construction {
    int seMethod = 0;
    double length = 0.0;  // [m], also of a block that is switched off
    int beforeQuad = 0;
    int afterQuad = 0;
    bool beforeHidden = false;
    bool afterHidden = false;
    double lengthJustFilter = 1.0;
  };
  Construction GetConstruction() const;
  // The mode (slot 10), then the length and the rest as they were; only what differs is set.
  void RestoreConstruction(const Construction& construction);
  // The block's own optics: first- and second-order matrices, the order flags and the
  // higher-order terms of an outside optics file.
  struct OwnOptics {
    OPTICAL_MATRIX matrix;
    SecondOrderMap secondOrder;
    HighOrderList highOrder;
    bool secondOrderOn = false;
    bool highOrderLines = false;
  };
  OwnOptics GetOwnOptics() const;
  // Virtual: a block that keeps values derived from its matrix refreshes them.
  virtual void RestoreOwnOptics(const OwnOptics& optics);

  // --- Matrices ---
  OPTICAL_MATRIX& OwnMatrix() { return ownMatrix_; }
  OPTICAL_MATRIX& CumulativeMatrix() { return cumulativeMatrix_; }
  const OPTICAL_MATRIX& OwnMatrix() const { return ownMatrix_; }
  const OPTICAL_MATRIX& CumulativeMatrix() const { return cumulativeMatrix_; }
  SecondOrderMap& OwnSecondOrder() { return ownSecondOrder_; }
  SecondOrderMap& CumulativeSecondOrder() { return cumulativeSecondOrder_; }
  const SecondOrderMap& OwnSecondOrder() const { return ownSecondOrder_; }
  const SecondOrderMap& CumulativeSecondOrder() const { return cumulativeSecondOrder_; }
  HighOrderList& GetHighOrderList() { return highOrderList_; }
  const HighOrderList& GetHighOrderList() const { return highOrderList_; }
  const BEAM& GetEnvelope() const { return envelope_; }
  double GetEnvelopeSize() const { return envelopeSize_; }
  const StoredOpticalValues& GetStoredValues() const { return stored_; }

  // No second order, no higher-order terms: both flags off, the twelve second-order matrices
  // zero (their unit codes kept), the term list empty.
  void ClearHighOrder();
  // 2 with second-order matrices, else 1; with higher-order terms the largest of 3 and every
  // term's order.
  int GetMaxOrder() const;
  // Converts the own and cumulative R and T1..T6 (and the higher-order terms, and the
  // block's further matrices) to the unit code (0 mm, 1 cm).
  void SetMatrixUnits(int unit);
  // Stores the own matrix's diagonal elements (x|x), (x'|x'), (y|y), (y'|y').
  void StoreOwnDiagonals();
  // The stored diagonal element of coordinate i (0..3, 0-based).
  double GetStoredDiagonal(int i) const;

  // --- Properties asked by the dialogs and the optics fit ---
  // Whether the block's matrix is set by its own settings (see the overrides).
  virtual bool HasOwnMatrixSettings() const;
  // E-block, remote recomputation permitted and no outside matrix file.
  bool IsMatrixComputed() const;
  // Fits in use: which 0 the main field, 1 the second field, 2 both; 0 for an S-block or a
  // block with an outside matrix file.
  int FitUseCount(int which) const;
  // The letter shown with the block in the optics tables ('E'/'S', 'e'/'s' or 'm').
  char MatrixLetter() const;

  // --- Cumulative matrices (line order, see separator/LineOptics.h) ---
  // Own matrix after the cumulative matrix of the nearest optical block before this one;
  // stores the values of StoredOpticalValues; then the second order.
  void UpdateCumulative();
  // Cumulative T1..T6 := own second order after the previous block's cumulative map, in
  // unit code 0.
  void UpdateCumulativeSecondOrder();
  // The own T1..T6 from the cumulative map (read from an outside file) and the previous
  // block's cumulative map. False when the system of rays was singular (own T unchanged).
  bool OwnSecondOrderFromCumulative();

  // Image half-widths of the six coordinates at this block for the initial beam.
  const BEAM& UpdateEnvelope(const BEAM& beam);

  // --- Tuning ---
  // The momentum [MeV/c] of the setting fragment to which the line is tuned at this block.
  double ReferenceMomentumAtBlock();

  // --- Dispersion (plane 0 x, 1 y; in the matrices' current unit code, normally mm/%) ---
  double GetDispersion(int plane, bool cumulative) const;
  void SetDispersion(int plane, bool cumulative, double value);
  // A dispersion of magnitude below 1e-10 becomes +1e-10.
  void EnsureDispersion(int plane, bool cumulative);
  // Slot 13, or 1e-10 when its magnitude is below 1e-10.
  double GetBrhoNonZero();
  // [T m per mm]
  double BrhoPerDispersion(int plane, bool cumulative);
  // [MeV/c per mm]; P = p when p > 0, else the reference momentum of the block for the ion.
  double MomentumPerDispersion(int plane, bool cumulative, const Creglage& ion, double p);
  // [mm per MeV/c]; 0 when the dispersion or the momentum vanishes.
  double DispersionPerMomentum(int plane, bool cumulative, const Creglage& ion, double p);
  // From the stored own dispersions: (x|delta) [mm per MeV/c] and (x'|delta) [mrad per MeV/c];
  // 0 when |P| is not above 0.1 MeV/c.
  double OwnDispersionPerMomentum(int plane, const Creglage& ion, double p);
  double OwnAngularDispersionPerMomentum(int plane, const Creglage& ion, double p);
  // A position [mm] with momentum deviation delta [%] taken through the block's first order
  // backwards: (position - delta D) / M with the own dispersion D and magnification M. When M
  // vanishes: back to the line start through the previous optical block's cumulative matrix
  // and forward through this block's; 0 when that is not possible either.
  double TransferPosition(double position, double delta, int plane, const Creglage& ion);

 protected:
  // Sets the SE method without the side effects of slot 10 (constructors of blocks whose slot
  // 10 does nothing).
  void StoreSEMethod(int method) { seMethod_ = method; }
  // Blocks that act on the coordinates only (rotation, shift, fit constraint) have no slits,
  // apertures or angular acceptances: all are off and hidden.
  void RemoveSlitsAndAcceptances();
  // The setting fragment's rigidity [T m] at the block with the block's own Z - Q: the
  // reference momentum at the block, then the fragment's charge set to Z - ZmQ.
  double SettingFragmentBrho();
  // The own (x|delta) or (y|delta) that the dispersion operations use for the ion: the stored
  // value; the Wien filter gives its own value in its selection plane.
  virtual double OwnDispersionForIon(int plane, const Creglage& ion);
  // Converts the first-order matrices a block holds besides its own and cumulative ones (the
  // electrostatic dipole's electric-rigidity matrix) with SetMatrixUnits; base: none.
  virtual void SetExtraMatrixUnits(int /*unit*/) {}

 private:
  // The nearest optical block before this one (FindOpticalBlockBack of the previous available
  // block), or null.
  BLOCK_Optic* PreviousOpticalBlock() const;
  double ReferenceMomentumFor(const Creglage& ion, double p);
  // D x 100 / P with the D floor of 1e-10 and P floor of 0.1 MeV/c.
  double PerMomentum(double dispersion, const Creglage& ion, double p);

  OPTICAL_MATRIX ownMatrix_;
  OPTICAL_MATRIX cumulativeMatrix_;
  SecondOrderMap ownSecondOrder_;
  SecondOrderMap cumulativeSecondOrder_;
  BEAM envelope_;
  double envelopeSize_ = 0.0;
  HighOrderList highOrderList_;
  int angAcceptanceShape_ = 1;
  int beforeQuad_ = 0;
  int afterQuad_ = 0;
  bool quadsBeforeHidden_ = false;
  bool quadsAfterHidden_ = false;
  double lengthJustFilter_ = 1.0;
  int calculateAuto_ = 1;
  int remotePermission_ = 0;
  int dialogRow_ = 0;
  FitRange bFitting_;
  FitRange sFitting_;
  std::optional<std::string> calibrationFile_;
  std::optional<std::string> cosyFile_;
  int zmq_ = 0;
  int savedZmQ_ = 0;
  Tuning savedTuning_;
  bool secondOrder_ = false;
  bool highOrderLines_ = false;
  int seMethod_ = 0;
  StoredOpticalValues stored_;
};
