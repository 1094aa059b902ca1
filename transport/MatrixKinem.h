#pragma once
// The reaction kinematics record of one nucleus for fission and two-body reactions: the
// laboratory picture of the emission over the two transverse angles (θx, θy) on an (n+1) x (n+1)
// grid from -θmax to θmax, as four matrices (intensity and energy of the forward branch 1 and
// of the backward branch 2), an energy distribution of the product, the two projected angle
// distributions and five small cells of energy limits, one per fill slot.
//
// The target block owns one record (TargetKinematicsRecord): the target step fills it, the
// energy, stripper and block steps fold, shift, slow down and cut it, the block plots project
// it. The Monte Carlo transmission keeps a record of its own, filled in slot 2.
//
// Units: angles [mrad], energies per nucleon [MeV/u], excitation energies [MeV].
// The operations are spread over files by concern: MatrixKinem.cpp (storage, accessors, copy),
// MatrixKinemFill.cpp (the fill and the partner), MatrixKinemProjections.cpp (angle
// projections and the energy distribution), MatrixKinemCuts.cpp (cuts, shifts and slowing
// down), MatrixKinemDebug.cpp (the debug dumps), MatrixKinemComposition.cpp (the energy
// composition kept for the debug view).

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "physics/Celement.h"

class DifCcross;
class distribution;
class ReactionCinematiqueDistribution;

// Fill slots of the record's cells.
enum MatrixKinemSlot {
  kKinemNominal = 0,       // the fill that builds the matrices
  kKinemFirstPass = 1,     // the first fill of the target step
  kKinemMonteCarlo = 2,    // the Monte Carlo transmission (the energy step reuses it)
  kKinemExcitationUp = 3,  // excitation energy raised by "FisEXsigma"
  kKinemExcitationDown = 4,
  kKinemSlotCount = 5,
};

// The four matrices.
enum MatrixKinemMatrix {
  kKinemIntensity1 = 0,  // forward branch
  kKinemIntensity2 = 1,  // backward branch
  kKinemEnergy1 = 2,     // [MeV/u]
  kKinemEnergy2 = 3,
};

// Branch choice of the builders and cuts.
enum MatrixKinemBranches {
  kKinemBranch1 = 0,
  kKinemBranch2 = 1,
  kKinemBothBranches = 2,
};

// The energy limits of one fill.
struct MatrixKinemCell {
  double lowestEnergy = 0;   // [MeV/u]; -777 while a fill of the slot runs
  double fillEnergy = 0;     // [MeV/u]
  double highestEnergy = 0;  // [MeV/u]
  double maxLabAngle = 0;    // [mrad]
};

// What a fission fragment's partner search finds: the primary (pre-evaporation) fragment, its
// partner and their excitation energies [MeV]; result 1 with both set, 0 when no partner,
// negative when the reaction has no available energy.
struct FissionPartner {
  Celement primary;
  Celement partner;
  double primaryExcitation = 0;
  double partnerExcitation = 0;
};
// The search of the fission model (fissioning nucleus at its excitation [MeV], observed
// fragment, forced-full-search flag) → result as above. The fission model installs it.
using FissionPartnerSearch =
    std::function<int(const Celement& fissioning, double excitation, const Celement& observed,
                      bool fullSearch, FissionPartner& out)>;
// Without an installed search the partner is the fissioning nucleus minus the observed
// fragment, both without excitation (0 when impossible).
void InstallFissionPartnerSearch(FissionPartnerSearch search);
int FindFissionPartner(const Celement& fissioning, double excitation, const Celement& observed,
                       bool fullSearch, FissionPartner& out);

class MatrixKinem {
 public:
  // Five zero cells, default nuclides, no storage (n = 0).
  MatrixKinem();
  MatrixKinem(const MatrixKinem&) = delete;
  MatrixKinem& operator=(const MatrixKinem&) = delete;
  ~MatrixKinem();

  // A full copy of another record (storage, cells, nuclei, state).
  void Assign(const MatrixKinem& other);

  // --- Storage ---
  // Nothing when n is the current count; else the four matrices and six distributions on 0..1
  // with n intervals are made again. n below 1 releases.
  void Allocate(int n);
  void Release();
  int GetPointCount() const { return n_; }
  // Cell (i, j), i along θx and j along θy.
  int CellIndex(int i, int j) const { return (n_ + 1) * j + i; }

  // --- Fill (MatrixKinemFill.cpp) ---
  // Fills slot 0..4 for the nucleus made by the projectile on the target's first ingredient
  // (two-body, fissioning null) or by fission of the fissioning nucleus (not owned, kept until
  // the next fill). energy [MeV/u] not above 0 takes the projectile's; excitation [MeV] of the
  // reaction; differential (may be null) a user differential cross section. Returns the
  // forward fraction (above 0), 0 when the reaction is impossible, a negative partner-search
  // result. Only slot 0 fills the matrices.
  double Fill(const Celement& nucleus, const Celement* fissioning, DifCcross* differential,
              double energy, double excitation, bool fissionPartner, int slot);

  // --- Projections (MatrixKinemProjections.cpp) ---
  // Sums matrix 0..3 over the other axis into the projected angle distribution of the axis
  // (0 X, 1 Y), cleared first unless adding; smoothing and dip filling as flagged. Null when
  // n < 1 or the matrix index is bad.
  distribution* ProjectAngles(int matrix, int axis, bool add, bool smooth, bool dip);
  // Rebuilds the energy distribution from the branches (MatrixKinemBranches). 1; 0 when
  // trimming finds it empty; -777 bad branches, -778 no distribution or a wrong point count,
  // -779 n < 1.
  int BuildEnergyDistribution(int branches, bool smooth, bool dip, bool trim);

  // --- Energies and angles ---
  // Largest laboratory angle [mrad] at the energy [MeV/u]; the stored θmax for 0 or the fill
  // energy.
  double MaxLabAngle(double energy) const;
  // Fragment energy over the emission angles at the energy (0 takes the projectile's): what 0
  // largest, 1 smallest, 2 span.
  double EnergyExtent(double energy, int what) const;

  // --- Cuts, shifts and slowing down (MatrixKinemCuts.cpp) ---
  // Shifts the energy distribution and the fill energy [MeV/u]; returns true when the
  // distribution then reached below 0 (an energy cut replaces the negative part).
  bool ShiftEnergy(double amount);
  // Adds the amount to every cell of both energy matrices.
  void ShiftEnergyMatrices(double amount);
  // Slows the product down through the stripper behind the target from its entrance energy.
  void SlowDownInStripper(const Celement& nucleus, double entranceEnergy);
  // Maps every energy cell through the table entrance energy → exit energy of a block, from
  // the entrance and exit momenta [MeV/c] (same length).
  void MapEnergies(const Celement& nucleus, std::span<const double> entranceMomenta,
                   std::span<const double> exitMomenta);
  // Multiplies each angle line of the axis by the cut's value there (lines with a value not
  // above 0.9999); with ratio the kept share of the branches' intensity (1 when nothing was
  // cut, 0 when there was none), else 1.
  double CutByAngleWindow(int branches, int axis, const distribution& cut, bool ratio);
  // Keeps the cells whose energy lies in the soft window of centre [MeV/u] and relative
  // width [%]; returns the kept share (0 when there was nothing).
  double CutByEnergy(int branches, double centre, double relativeWidth);
  // Like CutByAngleWindow with a rectangle low..high [mrad] whose edge lines count in part.
  double CutByWindowEdges(int branches, int axis, double low, double high);
  // Keeps the cells inside the ellipse of half-axes ax, ay [mrad]; returns the kept share.
  double CutByEllipse(int branches, double ax, double ay);
  // Line `line` of a matrix along the axis into an angle distribution on -θmax..θmax.
  void ExtractLine(int matrix, int axis, int line, distribution& out) const;

  // --- Debug dumps (MatrixKinemDebug.cpp), written only while the debug log is on ---
  // Matrix k as a two-dimensional spectrum "minten", "minten_b", "menergy", "menergy_b" (k =
  // 0..3) plus a counter shared by the four names, in the work folder; false when not written.
  bool WriteMatrixFile(int k);
  // The energy distribution as "denergy" plus its own counter.
  bool WriteEnergyFile();
  static void ResetDebugFileCounters();

  // --- Accessors ---
  std::span<double> Matrix(int k);
  std::span<const double> Matrix(int k) const;
  void SetEnergyCell(int branch, int index, double energy);
  distribution* GetEnergyDistribution() { return energy_.get(); }
  const distribution* GetEnergyDistribution() const { return energy_.get(); }
  // The energy-spread distribution the target energy step folds and stores.
  distribution* GetSpreadDistribution() { return spread_.get(); }
  distribution* GetBeamProfile(int plane) { return beamProfile_[plane != 0].get(); }
  distribution* GetProjectedAngles(int axis) { return projected_[axis != 0].get(); }
  MatrixKinemCell& Cell(int slot) { return cells_[static_cast<std::size_t>(slot)]; }
  const MatrixKinemCell& Cell(int slot) const { return cells_[static_cast<std::size_t>(slot)]; }
  double GetFillEnergy() const { return fillEnergy_; }
  double GetReactionFrameEnergy() const { return frameEnergy_; }
  double GetMaxAngle() const { return thetaMax_; }
  bool IsCut() const { return cut_; }
  // The fissioning nucleus, or else the projectile.
  const Celement& GetSourceNucleus() const;
  // A fission fill (a fissioning nucleus was given) rather than a two-body one.
  bool IsFission() const { return fissioning_ != nullptr; }
  const Celement& GetPrimaryFragment() const { return *primary_; }
  const Celement& GetPartner() const { return *partner_; }
  const Celement& GetObservedFragment() const { return *observed_; }
  double GetReactionExcitation() const { return reactionExcitation_; }
  double GetFragmentExcitation() const { return fragmentExcitation_; }
  double GetPartnerExcitation() const { return partnerExcitation_; }

 private:
  // Intensity and energy matrices of a branch.
  std::vector<double>& Intensity(int branch) { return matrices_[branch == 0 ? 0 : 1]; }
  std::vector<double>& EnergyOf(int branch) { return matrices_[branch == 0 ? 2 : 3]; }
  // Branches 0, 1 or 2 → first and last branch index; false for a bad value.
  static bool BranchSpan(int branches, int& first, int& last);
  // Sum of the intensity matrices of the branches.
  double IntensitySum(int first, int last) const;
  double AngleStep() const;
  double GridAngle(int i) const;  // -θmax + i step [mrad]
  // Smoothing and dip filling of a projection or the energy distribution.
  static void PostProcess(distribution& d, bool smooth, bool dip);
  // Slot 0 of the fill: the matrices from the branches' centre-of-mass angle [mrad] and energy
  // over the laboratory angle, the branch shares split at a centre-of-mass angle [deg].
  void FillMatrices(const distribution& cm1, const distribution& energy1, const distribution& cm2,
                    const distribution& energy2, double cmAngleAtSplit, DifCcross* differential);

  std::unique_ptr<distribution> spread_;
  std::array<std::unique_ptr<distribution>, 2> beamProfile_;
  std::array<MatrixKinemCell, kKinemSlotCount> cells_{};
  std::unique_ptr<Celement> primary_;
  std::unique_ptr<Celement> partner_;
  std::unique_ptr<Celement> observed_;
  double reactionExcitation_ = 0;
  double fragmentExcitation_ = 0;
  double partnerExcitation_ = 0;
  std::array<std::vector<double>, 4> matrices_;
  const Celement* fissioning_ = nullptr;
  std::unique_ptr<distribution> energy_;
  std::array<std::unique_ptr<distribution>, 2> projected_;
  int n_ = 0;
  double thetaMax_ = 0;
  double fillEnergy_ = 0;
  double frameEnergy_ = 0;
  bool cut_ = false;

  // --- Energy composition of the product (MatrixKinemComposition.cpp) ---
  // What the target's energy step folds into the product's energy distribution, as it last
  // did [MeV/u]: the base (the energy over the emission angles), the acquired spread (reaction
  // spread, straggling and the growth across the target, centred on 0) and their fold. The
  // debug view of the block plots shows them; the transport never reads them. Null before a
  // fold and after ClearEnergyComposition.
 public:
  // base: the energy over the angles around the fill energy fillEnergy [MeV/u].
  void KeepEnergyComposition(const distribution& base, double fillEnergy, const distribution& acquired,
                             const distribution& combined);
  void ClearEnergyComposition();
  const distribution* GetBaseDistribution() const { return base_.get(); }
  const distribution* GetAcquiredDistribution() const { return acquired_.get(); }
  const distribution* GetCombinedDistribution() const { return combined_.get(); }

 private:
  std::unique_ptr<distribution> base_;
  std::unique_ptr<distribution> acquired_;
  std::unique_ptr<distribution> combined_;
};

// The reaction of a filled record's nuclei at a beam (or fissioning nucleus) energy [MeV/u]:
// the projectile on the target's first ingredient, or the fissioning nucleus decaying in
// flight, into the primary fragment and its partner with the record's excitations.
ReactionCinematiqueDistribution MakeReaction(const MatrixKinem& record, double energy);

// The target block's record (made on first use).
MatrixKinem& TargetKinematicsRecord();
// Released and emptied (tests, a new line).
void ResetTargetKinematicsRecord();
