#pragma once
// The batch rate and transmission calculation: for every known nuclide of a rectangle of the
// chart, Z descending and N descending within Z, the steps a user runs by hand for one fragment
// (optionally the optimum target or the best charge-state combination, the retuning, the
// transmission and rate), each giving one comma-separated row of the "_batch.txt" table.
// The main window's commands reach the loop as services.

#include <functional>
#include <string>

class BLOCK;
class Ccalc;
class Celement;
class Creglage;

// The batch settings: kept between runs, edited by the batch dialog.
struct BatchSettingsRecord {
  int corner1Z = 0;  // 0: the corners were never set
  int corner1N = 0;
  int corner2Z = 0;
  int corner2N = 0;
  int optimumTarget = 1;      // search the optimum target (unchecked at every opening)
  int chargeCombination = 0;  // search the best charge-state combination
  int wedgeAngle = 0;         // not offered
  int tune = 1;               // retune the spectrometer on every fragment
  int calculate = 1;          // calculate the transmission and rate
  int accepted = 0;           // the dialog was left with "Calculate"
};
extern BatchSettingsRecord BatchSettings;
void ResetBatchSettings();

// The corners of a first run: (Z 1, N 0) and the projectile plus e (2 when projectile
// fragmentation is among the selected mechanisms, else 0); nothing when they were set before.
void SetUpBatchCorners(BatchSettingsRecord& settings, int projectileZ, int projectileN, bool fragmentationSelected);

struct BatchRectangle {
  int zLow = 0, zHigh = 0, nLow = 0, nHigh = 0;
};
// The rectangle of the corners in any order.
BatchRectangle BatchRectangleOf(const BatchSettingsRecord& settings);

// The three head lines: "<projectile with energy> + <target material>", the column names and
// their units.
std::string BatchHeadLines(const std::string& projectile, const std::string& targetMaterial);
// One row: the target thickness [mg/cm2], the fragment, and its result record (null: the
// calculation was not made or found nothing). `end` is the last block of the transmission
// products (the last section start; null: the line's last block).
std::string BatchRow(double targetThickness, const Creglage& fragment, const Ccalc* record, BLOCK* end);

struct BatchServices {
  // The optimum-target search in batch mode (OptimumTargetMode 1): it leaves the optimum in
  // OptimumTargetThickness.
  std::function<void()> optimumTarget;
  // The best charge-state combination of the current nucleus set into it; its rate [pps].
  std::function<double()> optimiseChargeStates;
  std::function<void()> resetFragment;  // the main window's answer to a new setting fragment
  std::function<bool()> retune;         // false when the setting fragment cannot be transported
  std::function<void()> calculate;      // the current nucleus into the result list
  // The secondary-reaction table made to cover the two nuclides; false when it cannot be.
  std::function<bool(const Celement& low, const Celement& high)> ensureSecondaryReactions;
  std::function<double()> clockSeconds;
  std::function<void(int percent, const std::string& text)> progress;
};
BatchServices DefaultBatchServices();

struct BatchRunResult {
  // Head lines and the rows written before the end or a stop; after a stop, a line saying where.
  std::string text;
  int rows = 0;
  bool aborted = false;
};

// Runs the loop. The target and stripper, the setting fragment, the section starts' tunings,
// the minimal-rate threshold and the user's result list are put back on every exit;
// OptimumTargetMode is 0 afterwards. A calculation run of its own (CalculationRun): a stop
// request of an earlier command does not stop it, and it leaves none.
BatchRunResult RunBatch(const BatchSettingsRecord& settings, const BatchServices& services,
                        const std::string& projectile);
