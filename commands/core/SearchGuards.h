#pragma once
// Scoped guards of the searches and scans: each keeps what a search changes of the line and of
// the settings and puts it back when the search ends, by whatever exit (its end, a stop by Esc,
// a failed retune, an exception). Guards declared later in a scope are put back first.

#include <array>
#include <vector>

#include "numerics/ScopedValue.h"
#include "physics/Compound.h"
#include "physics/Creglage.h"
#include "separator/BlockOptic.h"
#include "transport/IsomerList.h"
#include "transport/SecondaryTargetLists.h"
#include "transport/SecondaryReactionTables.h"
#include "transport/records/CalcList.h"

class BLOCK;
class BLOCK_GFS;

// The section starts from the stripper on, up to the first block behind a Faraday cup.
std::vector<BLOCK_Optic*> SectionStartsFromStripper();

// The tuning and the electron count (Z - Q) of every section start from the stripper on. On
// construction each block's are copied into its saved copies (SaveTuning, SaveZmQ); at the end
// the electron counts and then the tunings are set from those copies, and the copies get the
// values they had before, so a guard inside another leaves the outer guard's copies intact. A
// count stored as the saved copy meanwhile (an applied combination) is the one put back.
class SectionStartsGuard {
 public:
  SectionStartsGuard();
  ~SectionStartsGuard();
  SectionStartsGuard(const SectionStartsGuard&) = delete;
  SectionStartsGuard& operator=(const SectionStartsGuard&) = delete;

  const std::vector<BLOCK_Optic*>& Blocks() const { return blocks_; }
  BLOCK_Optic* First() const { return blocks_.empty() ? nullptr : blocks_.front(); }
  BLOCK_Optic* Last() const { return blocks_.empty() ? nullptr : blocks_.back(); }

 private:
  struct OuterCopies {
    BLOCK_Optic::Tuning tuning;
    int zmq;
  };
  std::vector<BLOCK_Optic*> blocks_;
  std::vector<OuterCopies> outer_;
};

// What every search over the charge states changes: the setting fragment, the charge-state
// option switch, the per-section electron array of the settings and the section starts. Put back
// in the order: setting fragment, switch, electron array, section starts.
class ChargeStateSettingsGuard {
 public:
  ChargeStateSettingsGuard();
  ~ChargeStateSettingsGuard();
  ChargeStateSettingsGuard(const ChargeStateSettingsGuard&) = delete;
  ChargeStateSettingsGuard& operator=(const ChargeStateSettingsGuard&) = delete;

  const SectionStartsGuard& SectionStarts() const { return sectionStarts_; }
  int SavedChargeStateOption() const { return chargeStateOption_; }
  // The switch and the electron array as they are now stay after the guard: a combination the
  // user applied meanwhile.
  void KeepChargeStates() { keepChargeStates_ = true; }

 private:
  SectionStartsGuard sectionStarts_;  // put back last
  std::vector<int> sectionElectrons_;
  int chargeStateOption_;
  Creglage settingFragment_;
  bool keepChargeStates_ = false;
};

// The production target's and the stripper's materials (composition, thickness, unit, angle).
class TargetAndStripperGuard {
 public:
  TargetAndStripperGuard();

 private:
  ScopedValue<Compound> target_;
  ScopedValue<Compound> stripper_;
};

// A gas-filled dipole's pressure and gas filling.
class GasGuard {
 public:
  explicit GasGuard(BLOCK_GFS& dipole);
  ~GasGuard();
  GasGuard(const GasGuard&) = delete;
  GasGuard& operator=(const GasGuard&) = delete;

 private:
  BLOCK_GFS& dipole_;
  double pressure_;
  int gasFill_;
};

// The secondary reactions of a search over target thicknesses: the batch commands' table in
// use (the user's table of the area calculations stays as it is), computed at once for the
// nuclei between the two corners (up to the beam) at the target's present thickness (the
// thickest of the search), with at least 64 points of "NPsecondary_reactions" and the
// abrasion-ablation last Z at the lowest corner's Z: no question stops an unattended search. The
// batch table, as the optimum-target search uses it, serves every thinner point of the search
// (the area table would empty itself below 95 % of the thickness it was made for). The table is
// in use, and the point count raised, while the guard lives. A stop by Esc leaves StopRequested
// set.
class SearchSecondaryReactions {
 public:
  SearchSecondaryReactions(const Celement& upper, const Celement& lower);

 private:
  ScopedValue<int> points_;
  ScopedValue<bool> batchTable_;
};

// The user's results: the result list with its sum of rates, and the lists that follow it (the
// isomer list, the arrivals and products of the secondary targets). Taken aside for the command
// (the command starts on empty lists, and may clear them) and put back when it ends, the
// command's own records dropped. Only the outermost command keeps the lists; a keeper inside
// another does nothing.
class ResultListKeeper {
 public:
  ResultListKeeper();
  ~ResultListKeeper();
  ResultListKeeper(const ResultListKeeper&) = delete;
  ResultListKeeper& operator=(const ResultListKeeper&) = delete;

 private:
  void SwapWithTheLists();

  CalcResultList kept_{kCalcListCapacity};
  IsomerListState keptIsomers_;
  std::array<P2calcArray, kSecondaryTargetCount> keptArrivals_;
  std::array<D2calcArray, kSecondaryTargetCount> keptProducts_;
  bool outermost_;
};
