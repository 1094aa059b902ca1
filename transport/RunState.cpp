#include "transport/RunState.h"

#include "separator/TransportServices.h"
#include "transport/OpticsAngles.h"
#include "transport/Rates.h"
#include "transport/SpotCouplings.h"
#include "transport/TransportLoss.h"
#include "transport/records/CalcList.h"

Ccalc ScratchCalc(14, 14);
Ccalc RegionKeptCalc(14, 14);
std::array<int, 3> AbrasionFissionRegionState{};

bool TransportAlive = false;
bool StopTransportWalk = false;
bool EnvelopeRun = false;
bool SettingMomentumRun = false;
int& SecondaryReactionsOn = TransportServices.secondaryReactionsOption;
int SavedSecondaryReactionsOn = 0;
bool SkipMinimalRateCut = false;
int BatchMode = 0;
bool ChargeOptimizationRunning = false;
bool OptimumTargetRunning = false;
bool DocumentModified = false;
bool BlockPlotRunning = false;
double LastMeanCharge = 0.0;

void ResetTransportRunState() {
  YieldGateBlock = nullptr;
  ScratchCalc = Ccalc(14, 14);
  RegionKeptCalc = Ccalc(14, 14);
  AbrasionFissionRegionState = {};
  TransportAlive = false;
  StopRequested = false;
  StopTransportWalk = false;
  EnvelopeRun = false;
  SettingMomentumRun = false;
  SecondaryReactionsOn = 0;
  SavedSecondaryReactionsOn = 0;
  SkipMinimalRateCut = false;
  BatchMode = 0;
  ChargeOptimizationRunning = false;
  OptimumTargetRunning = false;
  DocumentModified = false;
  BlockPlotRunning = false;
  LastMeanCharge = 0.0;
  ClearSpotCouplings();
  ResetRotationAngleNotice();
  ResetTransportLoss();
}

void StartRateCalculation() {
  StopRequested = false;
  ResetCalcListFullNotice();
  ResetRotationAngleNotice();
}
