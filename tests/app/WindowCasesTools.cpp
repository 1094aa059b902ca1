// The calculators and the stand-alone utilities.

#include <string>

#include "models/MonteCarloFissionPlot.h"
#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "physics/Globals.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "separator/Solenoid.h"
#include "tests/app/WindowCases.h"
#include "tools/calculators/DecayChannelAnalysis.h"
#include "tools/calculators/Radiation.h"
#include "tools/calculators/RadiationResidues.h"
#include "tools/calculators/dialogs/CalculDlg.h"
#include "tools/calculators/dialogs/CalibratDlg.h"
#include "tools/calculators/dialogs/DecayChannelAnalysisDlg.h"
#include "tools/calculators/dialogs/EvaporationDlg.h"
#include "tools/calculators/dialogs/FusionCalcDlg.h"
#include "tools/calculators/dialogs/FusionInfDlg.h"
#include "tools/calculators/dialogs/GammaDetectorDlg.h"
#include "tools/calculators/dialogs/IonisationCalculDlg.h"
#include "tools/calculators/dialogs/LastZDlg.h"
#include "tools/calculators/dialogs/PhysCalculDlg.h"
#include "tools/calculators/dialogs/PickupDlg.h"
#include "tools/calculators/dialogs/RadCalcFileDlg.h"
#include "tools/calculators/dialogs/RadiationCalculatorDlg.h"
#include "tools/calculators/dialogs/RadiationSettingsDlg.h"
#include "tools/calculators/dialogs/RangeOptimDlg.h"
#include "tools/calculators/dialogs/ReactionCharacteristicsDlg.h"
#include "tools/kinematics/dialogs/MonitorDlg.h"
#include "tools/kinematics/dialogs/UtilDifCSDlg.h"
#include "tools/utilities/beamanalyzer/BeamAnalyzerDlg.h"
#include "tools/utilities/chargestats/ShowChStOptimDlg.h"
#include "tools/utilities/foil/FluxSigmaDlg.h"
#include "tools/utilities/foil/FoilLifeTimeDlg.h"
#include "tools/utilities/fortran/FortranToCDlg.h"
#include "tools/utilities/fragmentplot/FisDlgPlotDlg.h"
#include "tools/utilities/msp144/Msp144Dlg.h"
#include "tools/utilities/msp144/MspDetectorDlg.h"
#include "tools/utilities/peaksearch/BiDlg.h"
#include "tools/utilities/radiationlength/RadLengthDlg.h"
#include "tools/utilities/raytrace/dialogs/MoterPlotDlg.h"
#include "tools/utilities/secondarystats/SecTarStatDlg.h"
#include "tools/utilities/targetangle/TargetAngleDlg.h"
#include "tools/utilities/twinsol/SolenoidDlg.h"
#include "tools/utilities/twinsol/TwinsolDlg.h"
#include "transport/ChargeStateOptimization.h"

namespace {

const WindowCase kCases[] = {
    // Calculators.
    {"TCalculDlg", [](WindowContext& c) { return NewWindow<TCalculDlg>(c.Main()); }},
    {"TCalibratDlg", [](WindowContext& c) { return NewWindow<TCalibratDlg>(c.Main()); }},
    {"TDecayChannelAnalysisDlg",
     [](WindowContext& c) {
       return NewWindow<TDecayChannelAnalysisDlg>(c.Main(), DecayChannelChoice, c.Keep<std::string>());
     }},
    {"TEvaporationDlg", [](WindowContext& c) { return NewWindow<TEvaporationDlg>(c.Main()); }},
    {"TFusionCalcDlg", [](WindowContext& c) { return NewWindow<TFusionCalcDlg>(c.Main()); }},
    {"TFusionInfDlg", [](WindowContext& c) { return NewWindow<TFusionInfDlg>(c.Main()); }},
    {"TGammaDetector", [](WindowContext& c) { return NewWindow<TGammaDetector>(c.Main()); }},
    {"TIonisationCalculDlg", [](WindowContext& c) { return NewWindow<TIonisationCalculDlg>(c.Main()); }},
    {"TLastZDlg", [](WindowContext& c) { return NewWindow<TLastZDlg>(c.Main(), SettingFragment, &c.Keep<int>(0)); }},
    {"TLastZ_SR_Dlg",
     [](WindowContext& c) { return NewWindow<TLastZ_SR_Dlg>(c.Main(), &c.Keep<Celement>(SettingFragment)); }},
    {"TPhysCalculDlg", [](WindowContext& c) { return NewWindow<TPhysCalculDlg>(c.Main()); }},
    {"TPickupDlg", [](WindowContext& c) { return NewWindow<TPickupDlg>(c.Main()); }},
    {"TRadCalcFileDlg",
     [](WindowContext& c) {
       BuildRadiationModelAll();
       return NewWindow<TRadCalcFileDlg>(c.Main(), *RadiationModelAll, nullptr);
     }},
    {"TRadiationCalculatorDlg",
     [](WindowContext& c) { return NewWindow<TRadiationCalculatorDlg>(c.Main(), c.Keep<Celement>(SettingFragment)); }},
    {"TRadiationSettingsDlg", [](WindowContext& c) { return NewWindow<TRadiationSettingsDlg>(c.Main()); }},
    {"TRangeOptimDlg", [](WindowContext& c) { return NewWindow<TRangeOptimDlg>(c.Main()); }},
    {"T_REACTION_CHARACTERISTICS_Dlg",
     [](WindowContext& c) { return NewWindow<T_REACTION_CHARACTERISTICS_Dlg>(c.Main()); }},
    {"T_RCE_Dlg", [](WindowContext& c) { return NewWindow<T_RCE_Dlg>(c.Main(), c.Keep<ReactionNew>(0)); }},
    {"TParticipant_Dlg",
     [](WindowContext& c) { return NewWindow<TParticipant_Dlg>(c.Main(), *c.Keep<ReactionNew>(0).target); }},
    {"TMonitorDlg", [](WindowContext& c) { return NewWindow<TMonitorDlg>(c.Main()); }},
    {"TUtilDifCSDlg", [](WindowContext& c) { return NewWindow<TUtilDifCSDlg>(c.Main(), c.ElasticReaction()); }},

    // Utilities.
    {"TBeamAnalyzer", [](WindowContext& c) { return NewWindow<TBeamAnalyzer>(c.Main()); }},
    {"TBiDlg", [](WindowContext& c) { return NewWindow<TBiDlg>(c.Main()); }},
    {"TElectrodeDlg", [](WindowContext& c) { return NewWindow<TElectrodeDlg>(c.Main(), c.Keep<SolenoidElectrode>()); }},
    {"TFisDlgPlotDlg",
     [](WindowContext& c) {
       return NewWindow<TFisDlgPlotDlg>(c.Main(), c.Keep<MonteCarloFissionOptions>(), c.ElasticReaction(),
                                        "TWO BODY reaction", 0, 0);
     }},
    {"TFluxSigmaDlg",
     [](WindowContext& c) { return NewWindow<TFluxSigmaDlg>(c.Main(), &c.Keep<double>(1.0), &c.Keep<double>(90.0)); }},
    {"TFoilLifeTimeDlg", [](WindowContext& c) { return NewWindow<TFoilLifeTimeDlg>(c.Main()); }},
    {"TFortranToCDlg", [](WindowContext& c) { return NewWindow<TFortranToCDlg>(c.Main()); }},
    {"TMSP144Dlg", [](WindowContext& c) { return NewWindow<TMSP144Dlg>(c.Main()); }},
    {"TMSP_det_Dlg", [](WindowContext& c) { return NewWindow<TMSP_det_Dlg>(c.Main(), c.Keep<double>(100.0)); }},
    {"TMoterPlotDlg", [](WindowContext& c) { return NewWindow<TMoterPlotDlg>(c.Main()); }},
    {"TRadLengthDlg", [](WindowContext& c) { return NewWindow<TRadLengthDlg>(c.Main()); }},
    {"TSecTarStatDlg", [](WindowContext& c) { return NewWindow<TSecTarStatDlg>(c.Main()); }},
    {"TShowChStOptimDlg",
     [](WindowContext& c) {
       auto& walk = c.Keep<ChargeStateOptimization>(0, 3);
       walk.nTried = 8;
       walk.nTransmitted = 3;
       return NewWindow<TShowChStOptimDlg>(c.Main(), walk, "42S");
     }},
    {"TSolenoidDlg",
     [](WindowContext& c) {
       return NewWindow<TSolenoidDlg>(c.Main(), c.Keep<o_solenoid>(), c.Keep<Cproj>(GlobalProjectile), true);
     }},
    {"TTwinsolDlg", [](WindowContext& c) { return NewWindow<TTwinsolDlg>(c.Main()); }},
    {"T_AOL_DLG", [](WindowContext& c) { return NewWindow<T_AOL_DLG>(c.Main()); }},
};

}  // namespace

std::span<const WindowCase> ToolWindowCases() { return kCases; }
