#include "commands/core/RFOptimisationServices.h"

#include <chrono>

#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "platform/win/Pause.h"
#include "separator/BlockKicker.h"
#include "separator/CalcBlock.h"
#include "settings/MechanismOptions.h"
#include "transport/SettingFragmentTuning.h"
#include "transport/records/CalcList.h"

namespace {

// The setting fragment's rate [pps] summed over its records; -1 without a record.
double FragmentRate() {
  const auto indices = CalcList.IndicesOfNuclide(SettingFragment);
  if (indices.empty()) return -1.0;
  double rate = 0.0;
  for (int i : indices) rate += CalcList.At(i)->GetResult(kColumnRate);
  return rate;
}

}  // namespace

RFOptimisationServices DefaultRFOptimisationServices() {
  RFOptimisationServices s;
  s.retune = [](BLOCK_Kicker& b) { TuneBlockFromPreviousDispersive(&b); };
  // What the user does meanwhile counts as inside the run (win::Pause).
  s.pause = [](int ms) { win::Pause(static_cast<unsigned>(ms)); };
  s.fragmentRate = FragmentRate;
  s.sumOfRates = [] { return CalcList.RateSum(); };
  s.escapeWaiting = [] { return CheckEscapeKey(); };
  const auto start = std::chrono::steady_clock::now();
  s.clockSeconds = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  // Points whose rates fall below the user's display threshold count as empty, as in the
  // target-and-wedge grid.
  s.rateThreshold = MechanismOptions.minimalRate;
  s.fragmentZ = SettingFragment.GetZ();
  s.fragmentN = SettingFragment.GetN();
  return s;
}
