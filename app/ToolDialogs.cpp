#include "app/ToolDialogs.h"

#include <iterator>
#include <map>

#include "app/Calc.h"
#include "app/CommandIds.h"
#include "app/ErrorMeanDlg.h"
#include "dialogs/blocks/matrix/CalculatorMatrixDlg.h"
#include "dialogs/blocks/optical/IdealMagnetDlg.h"
#include "dialogs/montecarlo/IsolCatcherDlg.h"
#include "dialogs/nuclides/CSDlg.h"
#include "dialogs/nuclides/DatabaseDialogs.h"
#include "dialogs/nuclides/QAMTmassDlg.h"
#include "dialogs/nuclides/decay/ClusterRADlg.h"
#include "dialogs/nuclides/decay/HalfLifeModelDlg.h"
#include "dialogs/nuclides/decay/IsotopBranchDlg.h"
#include "dialogs/nuclides/decay/IsotopDlg.h"
#include "dialogs/nuclides/decay/IsotopExDlg.h"
#include "dialogs/nuclides/decay/ProtonRADlg.h"
#include "physics/Globals.h"
#include "tools/calculators/dialogs/CalculDlg.h"
#include "tools/calculators/dialogs/CalibratDlg.h"
#include "tools/calculators/dialogs/EvaporationDlg.h"
#include "tools/calculators/dialogs/FusionCalcDlg.h"
#include "tools/calculators/dialogs/FusionInfDlg.h"
#include "tools/calculators/dialogs/GammaDetectorDlg.h"
#include "tools/calculators/dialogs/IonisationCalculDlg.h"
#include "tools/calculators/dialogs/PhysCalculDlg.h"
#include "tools/calculators/dialogs/PickupDlg.h"
#include "tools/calculators/dialogs/RadiationCalculatorDlg.h"
#include "tools/calculators/dialogs/RangeOptimDlg.h"
#include "tools/calculators/dialogs/ReactionCharacteristicsDlg.h"
#include "tools/kinematics/dialogs/MonitorDlg.h"
#include "tools/kinematics/dialogs/UtilDifCSDlg.h"
#include "tools/utilities/beamanalyzer/BeamAnalyzerDlg.h"
#include "tools/utilities/foil/FoilLifeTimeDlg.h"
#include "tools/utilities/fortran/FortranToCDlg.h"
#include "tools/utilities/msp144/Msp144Dlg.h"
#include "tools/utilities/peaksearch/BiDlg.h"
#include "tools/utilities/radiationlength/RadLengthDlg.h"
#include "tools/utilities/raytrace/dialogs/MoterPlotDlg.h"
#include "tools/utilities/secondarystats/SecTarStatDlg.h"
#include "tools/utilities/targetangle/TargetAngleDlg.h"
#include "tools/utilities/twinsol/TwinsolDlg.h"

namespace {

std::map<int, ToolDialogMaker>& Makers() {
  static std::map<int, ToolDialogMaker> makers;
  return makers;
}

// Calculators, utilities and the decay tools of the Calculations and Utilities menus.
constexpr int kToolCommands[] = {
    kCmPhysicalCalculator, kCmKinematicsCalculator, kCmEvaporationCalculator, 10701,
    kCmRadiationResidueCalculator, kCmMatrixCalculator, kCmMathCalculator, kCmErrorOfMean,
    14751, 14759, 18751, 21481, 14757, 28848, kCmMsp144Utility, 19977, 11854, 19002, kCmFoilLifeTime,
    19015, 19016, 19017, 19018, 19019, kCmIdealMagnet, 19978, 16220, 19005,
    kCmIonMassCalculator, kCmCalibration, kCmGoodies, 19001, kCmGammaDetector, kCmWedgeProductionStatistics,
    18909, 29910, 18854, 18855, 29915, kCmFortranToC};

}  // namespace

void SetToolDialogMaker(int commandId, ToolDialogMaker maker) {
  if (maker)
    Makers()[commandId] = std::move(maker);
  else
    Makers().erase(commandId);
}

const ToolDialogMaker* FindToolDialogMaker(int commandId) {
  const auto it = Makers().find(commandId);
  return it == Makers().end() ? nullptr : &it->second;
}

void ClearToolDialogMakers() { Makers().clear(); }

const int* ToolDialogCommands(int& count) {
  count = static_cast<int>(std::size(kToolCommands));
  return kToolCommands;
}

void InstallToolDialogMakers() {
  SetToolDialogMaker(kCmMathCalculator, [](TWindow* parent) { return new TCalc(parent); });
  SetToolDialogMaker(kCmErrorOfMean, [](TWindow* parent) { return new TErrorMeanDlg(parent); });
  SetToolDialogMaker(kCmMatrixCalculator, [](TWindow* parent) { return new TCalculatorMatrixDlg(parent); });
  SetToolDialogMaker(kCmFoilLifeTime, [](TWindow* parent) { return new TFoilLifeTimeDlg(parent); });
  SetToolDialogMaker(kCmMoterPlot, [](TWindow* parent) { return new TMoterPlotDlg(parent); });
  SetToolDialogMaker(16220, [](TWindow* parent) { return new T_AOL_DLG(parent); });
  SetToolDialogMaker(28848, [](TWindow* parent) { return new TRadLengthDlg(parent); });
  SetToolDialogMaker(kCmFortranToC, [](TWindow* parent) { return new TFortranToCDlg(parent); });
  SetToolDialogMaker(kCmMsp144Utility, [](TWindow* parent) { return new TMSP144Dlg(parent); });
  SetToolDialogMaker(kCmPhysicalCalculator, [](TWindow*) { return new TPhysCalculDlg(nullptr); });
  SetToolDialogMaker(kCmIonMassCalculator, [](TWindow* parent) { return OpenIonisationCalculator(parent); });
  SetToolDialogMaker(kCmCalibration, [](TWindow* parent) { return new TCalibratDlg(parent); });
  SetToolDialogMaker(kCmGoodies, [](TWindow* parent) { return new TCalculDlg(parent); });
  SetToolDialogMaker(kCmBiPeakSearch, [](TWindow* parent) { return new TBiDlg(parent); });
  SetToolDialogMaker(kCmIdealMagnet, [](TWindow* parent) { return new TIdealMagnetDlg(parent); });
  SetToolDialogMaker(kCmKinematicsCalculator, [](TWindow* parent) { return new TMonitorDlg(parent); });
  SetToolDialogMaker(19001, [](TWindow* parent) -> TDialog* {  // modal: nothing stays open
    RunCrossSectionConverter(parent);
    return nullptr;
  });
  SetToolDialogMaker(kCmGammaDetector, [](TWindow* parent) { return new TGammaDetector(parent); });
  SetToolDialogMaker(14757, [](TWindow* parent) { return new TBeamAnalyzer(parent); });
  SetToolDialogMaker(kCmWedgeProductionStatistics, [](TWindow* parent) { return new TSecTarStatDlg(parent); });
  SetToolDialogMaker(19977, [](TWindow* parent) { return new TTwinsolDlg(parent); });
  SetToolDialogMaker(11854, [](TWindow* parent) { return new TIsolCatcherDlg(parent); });
  SetToolDialogMaker(kCmRadiationResidueCalculator, [](TWindow* parent) -> TDialog* {  // modal
    RunRadiationCalculator(parent);
    return nullptr;
  });
  SetToolDialogMaker(kCmEvaporationCalculator, [](TWindow* parent) -> TDialog* {  // modal
    RunEvaporationCalculator(parent);
    return nullptr;
  });
  SetToolDialogMaker(kCmPickupFile, [](TWindow* parent) -> TDialog* {  // modal
    RunPickupDialog(parent);
    return nullptr;
  });
  SetToolDialogMaker(18909, [](TWindow* parent) -> TDialog* {  // modal
    RunNuclideDatabaseDialog(parent);
    return nullptr;
  });
  SetToolDialogMaker(29910, [](TWindow* parent) -> TDialog* {  // modal
    RunIsomerDatabaseDialog(parent);
    return nullptr;
  });
  SetToolDialogMaker(18854, [](TWindow* parent) { return new TCSDlg(parent, &CurrentNucleus); });
  SetToolDialogMaker(19978, [](TWindow* parent) -> TDialog* {  // modal
    T_QAMTmassDlg(parent).Execute();
    return nullptr;
  });
  SetToolDialogMaker(19005, [](TWindow* parent) -> TDialog* {  // modal
    RunReactionCharacteristics(parent);
    return nullptr;
  });
  SetToolDialogMaker(18751, [](TWindow* parent) -> TDialog* {  // modal
    RunFusionInformation(parent);
    return nullptr;
  });
  SetToolDialogMaker(10701, [](TWindow* parent) -> TDialog* {  // modal
    RunFusionCalculator(parent);
    return nullptr;
  });
  SetToolDialogMaker(21481, [](TWindow* parent) { return new TRangeOptimDlg(parent); });
  SetToolDialogMaker(19015, [](TWindow* parent) { return new TProtonRADlg(parent); });
  SetToolDialogMaker(19016, [](TWindow* parent) { return new TAlphaDecayDlg(parent); });
  SetToolDialogMaker(19017, [](TWindow* parent) { return new TClusterRADlg(parent); });
  SetToolDialogMaker(19018, [](TWindow* parent) { return new TSpontaneousDlg(parent); });
  SetToolDialogMaker(18855, [](TWindow* parent) { return new TIsotopDlg(parent); });
  SetToolDialogMaker(29915, [](TWindow* parent) { return new TIsotopBranchDlg(parent); });
  SetToolDialogMaker(19019, [](TWindow* parent) { return new TIsotopExDlg(parent); });
}
