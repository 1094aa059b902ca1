#pragma once
// The base class of every block of the separator line (target, stripper, wedge, detector
// material, Faraday cup, dipoles, filters, drifts, RF elements, solenoid, delay region, fit
// constraints), and the block's place in the one global line (separator/BlockLine.h).
//
// A block links itself into the line in its constructor and unlinks itself in its destructor,
// so the line never holds a destroyed block. Blocks are neither copied nor moved.
//
// The virtual operations are declared in slot order (slots 0 to 8); the optical block base
// appends slots 9 to 15 and the matter branch appends BLOCK_Compound::GetThicknessAt.
//
// Units: lengths and positions along the line in m, slit edges and ray positions in mm, ray
// angles in mrad, energies in MeV/u, momenta in MeV/c, times in ns.

#include <array>
#include <memory>
#include <span>
#include <string>

#include "separator/BlockComponent.h"
#include "separator/BlockTypes.h"
#include "separator/DoublePair.h"
#include "separator/LossCounters.h"
#include "separator/MCLocationValues.h"
#include "separator/SlitPair.h"

class Creglage;
class distribution;
class distribution2;

// The value that marks a ray or table entry as not set.
inline constexpr double kNoRayValue = -777.0;

// Coefficients of the reference ray inside a block (BLOCK::CheckTrajectoryTable).
struct TrajectoryTable {
  std::array<double, 4> xCubic{kNoRayValue, 0, 0, 0};  // x(s) [mm], s [mm]
  std::array<double, 4> yCubic{kNoRayValue, 0, 0, 0};
  std::array<double, 3> xSlope{};                       // dx/ds
  std::array<double, 3> ySlope{};
  bool IsFilled() const { return xCubic[0] != kNoRayValue && yCubic[0] != kNoRayValue; }
};

// The reference ray at a block's exit: x [mm], x' [mrad], y [mm], y' [mrad]; kNoRayValue when
// there is none. The Monte Carlo tracer writes it.
struct ExitRay {
  double x = kNoRayValue;
  double xAngle = kNoRayValue;
  double y = kNoRayValue;
  double yAngle = kNoRayValue;
  bool IsSet() const { return x != kNoRayValue; }
};

// Ends of the target's correlated distributions that BLOCK::ComputeTargetCorrelations reads:
// the index of the component that serves as common abscissa, and the components 0 (intensity;
// its abscissae), 1 (momentum), 3 (X position) and 4 (Y position) of the target's component set.
struct TargetComponentView {
  int current = 1;
  const distribution2* intensity = nullptr;
  const distribution2* momentum = nullptr;
  const distribution2* xPosition = nullptr;
  const distribution2* yPosition = nullptr;
};

// Codes of BLOCK::CheckTrajectoryTable.
enum TrajectoryCheck {
  kTrajectoryFilled = 1,
  kTrajectoryAlreadyFilled = 2,
  kTrajectoryNoExitRay = -2,
  kTrajectoryTargetBlock = -3,
  kTrajectoryStripperBlock = -4,
  kTrajectoryMatterBlock = -5,
  kTrajectoryNoLength = -6,
  kTrajectoryNoPreviousRay = -8,
  kTrajectoryFitBlock = -10,
};

class BLOCK {
 public:
  // Builds the two acceptance components, links the block into the line after `after` (after
  // the last block when null; as first and last into an empty line), takes a user-given name
  // when one is given, numbers the blocks of its type (a default name "Dipole 2" otherwise)
  // and creates its distributions.
  BLOCK(int type, const char* name, BLOCK* after);
  BLOCK(const BLOCK&) = delete;
  BLOCK& operator=(const BLOCK&) = delete;
  // Renumbers the rest of its type and unlinks the block; the line stays consistent.
  virtual ~BLOCK();

  // --- Slots 0 to 8 ---
  // X component factor x Y component factor (each space x angular). With a result row the
  // block's columns receive: +0 the product, +1 X space, +2 Y space, +3 X angular, +4 Y angular
  // (only columns the block owns are written).
  virtual double Transmission(std::span<double> row = {});
  // The momentum [MeV/c] at the block's entrance to which the line is tuned for the nuclide
  // (energy E [MeV/u]; a negative E asks for a run of the fragment through target and stripper).
  virtual double ReferenceMomentum(const Creglage& nuclide, double E, bool searchForward);
  virtual double ReferenceMomentum2(const Creglage& nuclide, double E, bool searchForward);
  // New distributions for a calculation (the components' follow their slits and acceptances).
  virtual void ResetCalculation();
  // [m]; only optical blocks (kind 2 or 3) that are available (or when forced) have one.
  virtual double GetLength(bool force) const;
  // Only for optical blocks; a drift then recomputes its matrix unless noRecompute.
  virtual void SetLength(double metres, bool noRecompute);
  // All four component factors 1.
  virtual void ResetTransmission();
  virtual void DeleteDistributions();
  // Entrance and exit momentum distributions over 0..10000 MeV/c.
  virtual void CreateDistributions();

  // --- Names and numbering ---
  // A copy of the text with the user flag; null clears the flag and gives the default name.
  void SetName(const char* text, bool userGiven);
  const std::string& GetName() const { return name_; }
  bool HasUserName() const { return userName_; }
  // The letter and the number among its type ("D2"); any number fits.
  std::string GetLabel() const;
  int GetType() const { return type_; }
  int GetKind() const { return kind_; }
  char GetLetter() const { return letter_; }
  const char* GetTypeName() const { return shortTypeName_; }
  const char* GetLongTypeName() const { return longTypeName_; }
  int GetNumber() const { return number_; }
  // With null the number among its type; else the number of blocks of this type from start
  // (every block, available or not) up to and including this block.
  int CountSameTypeUpTo(const BLOCK* start) const;

  bool IsAvailable() const { return available_; }
  void SetAvailable(bool available) { available_ = available; }
  BLOCK* GetNext() const { return next_; }
  BLOCK* GetPrev() const { return prev_; }

  bool IsOpticKind() const { return kind_ == kKindSection; }
  bool HasOptics() const { return kind_ == kKindOptics || kind_ == kKindSection; }
  bool IsMatter() const { return kind_ == kKindMatter; }
  bool IsFaradayCup() const { return type_ == kBlockFaradayCup; }
  bool IsFitBlock() const { return type_ == kBlockFit; }
  bool IsZeroLengthDrift() const { return type_ == kBlockDrift && !(length_ > 0); }

  // --- Acceptance components and slits ---
  BLOCK_Component& GetComponentX() { return componentX_; }
  BLOCK_Component& GetComponentY() { return componentY_; }
  const BLOCK_Component& GetComponentX() const { return componentX_; }
  const BLOCK_Component& GetComponentY() const { return componentY_; }
  // Plane 0 X, 1 Y.
  BLOCK_Component& GetComponent(int plane) { return plane == 0 ? componentX_ : componentY_; }
  const BLOCK_Component& GetComponent(int plane) const {
    return plane == 0 ? componentX_ : componentY_;
  }
  SlitPair& GetSlits() { return slits_; }
  const SlitPair& GetSlits() const { return slits_; }

  // --- Result columns (separator/CalcBlock.h) ---
  int GetFirstColumn() const { return firstColumn_; }
  int GetColumnCount() const { return columnCount_; }
  void SetColumns(int first, int count) {
    firstColumn_ = first;
    columnCount_ = count;
  }

  // --- Values the transmission engine fills ---
  distribution* GetEntranceMomentum() { return entranceMomentum_.get(); }
  distribution* GetExitMomentum() { return exitMomentum_.get(); }
  DoublePair& MeanValues() { return meanValues_; }
  std::array<double, 8>& CorrelationRecord() { return correlations_; }
  const std::array<double, 8>& CorrelationRecord() const { return correlations_; }
  ExitRay& GetExitRay() { return exitRay_; }
  const ExitRay& GetExitRay() const { return exitRay_; }
  LossCounters& GetLossCounters() { return lossCounters_; }
  // The Monte Carlo ray's values at this block.
  MCLocationValues& GetMCValues() { return mcValues_; }
  const MCLocationValues& GetMCValues() const { return mcValues_; }
  // Energy at the entrance, momentum at the entrance, energy at the exit, momentum at the exit.
  std::array<StatisticsTriple, 4>& Statistics() { return statistics_; }

  // --- Line geometry ---
  double GetCumulativeRotation() const { return cumulativeRotation_; }
  void SetCumulativeRotation(double degrees) { cumulativeRotation_ = degrees; }
  // Sum of the lengths of the available blocks before this one [m].
  double GetEntrancePosition() const;
  // Entrance position plus the block's own length.
  double GetExitPosition() const;

  // --- Sections (separator/Sections.h) ---
  int GetSectionIndex() const { return sectionIndex_; }
  void SetSectionIndex(int index) { sectionIndex_ = index; }

  // --- Reference energy along the line ---
  // EnergyFromMomentum of ReferenceMomentum; for a matter block other than the stripper the
  // energy behind its own material.
  double ReferenceEnergy(const Creglage& nuclide, double E, bool searchForward);
  double ReferenceMomentumAfter(const Creglage& nuclide, double E, bool searchForward);

  // --- Statistics the transmission engine asks for ---
  void ClearDistributionStatistics();
  void ComputeDistributionStatistics(const Creglage& nuclide);
  // Fills the correlation record from the ends of the target's component set.
  void ComputeTargetCorrelations(const TargetComponentView& target);

  // --- Reference ray inside the block ---
  int CheckTrajectoryTable();
  // Position [mm] / angle [mrad] of the reference ray at x metres into the block (plane 0 X,
  // 1 Y); kNoRayValue outside the block or when the table cannot be filled.
  double TrajectoryPositionAt(double x, int plane);
  double TrajectoryAngleAt(double x, int plane);
  void ResetTrajectoryTable();

 protected:
  void SetKind(int kind) { kind_ = kind; }
  // Writes one of the block's own result columns; columns it does not own, or beyond the row,
  // are left alone.
  void WriteResult(std::span<double> row, int offset, double value) const;
  double GetStoredLength() const { return length_; }

 private:
  friend int NumberBlocksOfType(int type);
  friend void SwapBlocks(BLOCK* a, BLOCK* b);

  void LinkAfter(BLOCK* after);
  void Unlink();
  // True when the table may be built (code > 0) and the reference ray lies within the block.
  bool TrajectoryUsable(double x);
  void FillTrajectoryTable(const ExitRay& entrance);

  BLOCK_Component componentX_;
  BLOCK_Component componentY_;
  SlitPair slits_;
  std::unique_ptr<distribution> entranceMomentum_;
  std::unique_ptr<distribution> exitMomentum_;
  DoublePair meanValues_;
  int firstColumn_ = -1;
  int columnCount_ = -1;
  bool userName_ = false;
  std::array<double, 8> correlations_{};
  ExitRay exitRay_;
  LossCounters lossCounters_;
  MCLocationValues mcValues_;
  std::array<StatisticsTriple, 4> statistics_{};
  TrajectoryTable trajectory_;
  char letter_ = '?';
  std::string name_;
  const char* shortTypeName_ = "";
  const char* longTypeName_ = "";
  int number_ = 0;
  double length_ = 0.0;
  double cumulativeRotation_ = 0.0;
  int type_ = kBlockBeingDestroyed;
  int kind_ = kKindNone;
  int sectionIndex_ = -1;
  bool available_ = true;
  BLOCK* prev_ = nullptr;
  BLOCK* next_ = nullptr;
};

// Every block of the line: no exit ray and no reference-ray table.
void ResetAllTrajectories();
