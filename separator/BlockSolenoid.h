#pragma once
// The solenoid block (type 15): one superconducting solenoid (separator/Solenoid.h) in the
// line. It computes its matrix for the setting fragment, and tunes its field so that a chosen
// quantity of two image beams, or of the matrix from the solenoid to a later block, is
// smallest.

#include <array>

#include "physics/Creglage.h"
#include "separator/Beam.h"
#include "separator/BlockOptic.h"
#include "separator/ClassCalculateForBlock.h"
#include "separator/Solenoid.h"

// The quantities the solenoid's tuning can minimise (TuningParameter 0..27), in three groups:
// the sigma vector behind the tuning block (0..5: X, T, Y, P, R = sqrt(X^2 + Y^2),
// A = sqrt(T^2 + P^2)), the ray vector there (6..11, the same six), and the 4 x 4 transverse
// part of the matrix from the solenoid to that block (12..27, offset = 4 row + column).
// Each group also says how its tuning plot is laid out: panes and curves per pane.
struct TuningGroup {
  const char* name;
  int panes;
  int entries;
  int first;  // TuningParameter of the group's first entry
  std::array<int, 4> curvesPerPane;
};
inline constexpr int kTuningGroupCount = 3;
inline constexpr int kTuningParameterCount = 28;
inline constexpr std::array<TuningGroup, kTuningGroupCount> kTuningGroups{{
    {"Beam Sigma", 3, 6, 0, {3, 1, 3, 0}},
    {"Matrix Rays", 3, 6, 6, {3, 1, 3, 0}},
    {"Matrix coefficients", 4, 16, 12, {4, 4, 4, 4}},
}};

struct TuningChoice {
  int group;   // index in kTuningGroups
  int offset;  // within the group
};
// The last group whose first index is not above the parameter; a parameter outside 0..27 is
// taken as the nearest of them.
TuningChoice FindTuningGroup(int tuningParameter);

// Component 0..5 of a sigma or ray vector as the tuning sees it: X, T, Y, P, then R and A.
double TuningComponent(const BEAM& beam, int offset);

class BLOCK_Sol : public BLOCK_Optic, public ClassCalculateForBlock {
 public:
  // An E-block of kind 3 with the default coil; slits neither used nor shown; field in
  // direction +1, soft edges, tuned from the cumulative matrix before it.
  BLOCK_Sol(const char* name, BLOCK* after);

  // --- Slots ---
  // The solenoid's length when available or forced.
  double GetLength(bool force) const override;
  // Stores the solenoid's length (the argument is not used) and the coil's share of it.
  void SetLength(double metres, bool noRecompute) override;
  // The matrix for the setting fragment at its energy before the block (not when
  // onlyIfComputed is set and the matrix is not computed from parameters, nor without an
  // energy there).
  bool ComputeMatrix(bool onlyIfComputed) override;
  void SetSEMethod(int method) override;  // does nothing
  // Tunes the field on the setting fragment of momentum p [MeV/c] (TuningParameter).
  void SetReferenceMomentum(double momentum) override;
  // The setting fragment's rigidity at the block with the block's Z - Q [T m].
  double GetBrho() override;
  // A retune searches the field; these keep and put back the field and the coil's current.
  void SaveTuning() override;
  void RestoreTuning() override;

  // The own matrix for the setting fragment at the energy before the block; false when there
  // is none (a failure code).
  bool ComputeMatrixForSetting();
  // The second matrix for the ion at energy E: the solenoid after the cumulative matrix of the
  // optical block before it (UseGlobalMatrix), then the own matrices of the optical blocks up
  // to forBlock; the two image beams are the initial beams carried through it.
  void ComputeMatrixForIon(const Creglage& ion, double E, bool update, const BLOCK* forBlock);
  // The own matrix for the ion at energy E (from the unit matrix).
  void ComputeMatrixForEnergy(const Creglage& ion, double E);
  // The initial beams of the editor from the setting fragment before the block: the first
  // holds the mean ray, the second the half-widths; E, the energy spread dE [MeV/u], the
  // momentum p [MeV/c] and its spread dpp [%] are returned.
  void InitialBeams(double& E, double& dE, double& p, double& dpp);
  // The tuning target of the present images and second matrix (its absolute value).
  double TuningTarget() const;

  o_solenoid& Model() { return model_; }
  const o_solenoid& Model() const { return model_; }
  BEAM& InitialBeam(int i) { return initial_[i]; }
  const BEAM& ImageBeam(int i) const { return image_[i]; }
  // Transverse size and angular size of the image beams.
  double ImageSize(int i) const { return imageSize_[i]; }
  double ImageAngle(int i) const { return imageAngle_[i]; }
  const OPTICAL_MATRIX& SecondMatrix() const { return secondMatrix_; }

  // --- Settings ---
  int Direction = 1;           // field sign given to the model
  int UseSoftCorrections = 1;  // soft edges
  int UseGlobalMatrix = 1;     // start from the cumulative matrix before the block
  int TuningParameter = 0;     // see FindTuningGroup
  int Drift_mode = 0;          // "0-non_drift, modern, 1-with drift, classic"

 private:
  // The ion with its charge state of the block's section.
  Creglage AtSectionCharge(const Creglage& ion) const;
  // The field at the coil centre [T]; the coil's current and the field geometry follow it.
  void SetCentreField(double tesla);

  o_solenoid model_;
  std::array<BEAM, 2> initial_;
  std::array<BEAM, 2> image_;
  std::array<double, 2> imageSize_{};
  std::array<double, 2> imageAngle_{};
  OPTICAL_MATRIX secondMatrix_;
};
