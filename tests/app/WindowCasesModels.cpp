// The reaction-model settings, the nucleus choices, the databases and decay tools, and the
// Monte Carlo dialogs.

#include <array>
#include <string>

#include "dialogs/models/AbrasionFissionDlg.h"
#include "dialogs/models/ApfDlg.h"
#include "dialogs/models/ApfExDlg.h"
#include "dialogs/models/CSfileDlg.h"
#include "dialogs/models/ChargeStatesSuppressionDlg.h"
#include "dialogs/models/ConvolutionDlg.h"
#include "dialogs/models/CoulombFissionDlg.h"
#include "dialogs/models/EvapCalcFileDlg.h"
#include "dialogs/models/FissionBarrierDlg.h"
#include "dialogs/models/FissionCSSuppressionDlg.h"
#include "dialogs/models/FissionPropertiesDlg.h"
#include "dialogs/models/FragmentationDlg.h"
#include "dialogs/models/FriedmanDlg.h"
#include "dialogs/models/MechanismDlg.h"
#include "dialogs/models/MechanismFusionDlg.h"
#include "dialogs/models/SecReactDlg.h"
#include "dialogs/models/SecondaryTargetDlg.h"
#include "dialogs/models/settings/CsevStatistics.h"
#include "dialogs/montecarlo/CN_MC_Dlg.h"
#include "dialogs/montecarlo/CN_MC_file_Dlg.h"
#include "dialogs/montecarlo/ExcitationFileDlg.h"
#include "dialogs/montecarlo/GateDlg.h"
#include "dialogs/montecarlo/IsolCatcherDlg.h"
#include "dialogs/montecarlo/MCFisInfDlg.h"
#include "dialogs/montecarlo/MC_ListFileDlg.h"
#include "dialogs/montecarlo/MC_OutsideFileDlg.h"
#include "dialogs/montecarlo/MCoptionDlg.h"
#include "dialogs/nuclides/CN2Dlg.h"
#include "dialogs/nuclides/CNSDlg.h"
#include "dialogs/nuclides/CNoptimalDlg.h"
#include "dialogs/nuclides/CNpresureDlg.h"
#include "dialogs/nuclides/CNscanDlg.h"
#include "dialogs/nuclides/CSDlg.h"
#include "dialogs/nuclides/DBDlg.h"
#include "dialogs/nuclides/DBcalculDlg.h"
#include "dialogs/nuclides/DIDlg.h"
#include "dialogs/nuclides/DatabaseAboutDlg.h"
#include "dialogs/nuclides/DifCSFileDlg.h"
#include "dialogs/nuclides/QAMTmassDlg.h"
#include "dialogs/nuclides/decay/ClusterRADlg.h"
#include "dialogs/nuclides/decay/HalfLifeModelDlg.h"
#include "dialogs/nuclides/decay/IsotopBranchDlg.h"
#include "dialogs/nuclides/decay/IsotopDlg.h"
#include "dialogs/nuclides/decay/IsotopExDlg.h"
#include "dialogs/nuclides/decay/ProtonRADlg.h"
#include "dialogs/options/OptTargetDlg.h"
#include "models/AbrasionFissionRegion.h"
#include "models/DifCcross.h"
#include "montecarlo/McFissionInformation.h"
#include "montecarlo/MonteCarloRecords.h"
#include "montecarlo/catcher/IsolCatcher.h"
#include "physics/Globals.h"
#include "tests/app/WindowCases.h"

namespace {

// Each call keeps a separate int that starts at kExitNone, so a dialog cannot see a result left by
// an earlier one. It is returned by reference so that the rows can pass its address, which stays
// valid until the context goes.
int& Result(WindowContext& c) { return c.Keep<int>(kExitNone); }

// Several rows need application state to be ready before they are opened. AbrasionFissionRegions
// is dereferenced, so it must not be null by then, and MCGates must have its first element.
// CurrentNucleus, GlobalProjectile and SettingFragment should already hold the example, since
// their contents are read or passed on when the row is opened, not when the table is built.
const WindowCase kCases[] = {
    // Reaction models.
    {"TAbrasionFissionDlg", [](WindowContext& c) { return NewWindow<TAbrasionFissionDlg>(c.Main()); }},
    {"TAbrasionFissionRestoreDlg",
     [](WindowContext& c) { return NewWindow<TAbrasionFissionRestoreDlg>(c.Main(), *AbrasionFissionRegions); }},
    {"TApfAutoDlg", [](WindowContext& c) { return NewWindow<TApfAutoDlg>(c.Main(), 42.0); }},
    {"TApfDlg",
     [](WindowContext& c) { return NewWindow<TApfDlg>(c.Main(), CurrentNucleus, kNucleusKindNoChart, false); }},
    {"TApfExDlg", [](WindowContext& c) { return NewWindow<TApfExDlg>(c.Main(), CurrentNucleus, kNucleusKindNoChart); }},
    {"TCSfileDlg", [](WindowContext& c) { return NewWindow<TCSfileDlg>(c.Main()); }},
    {"TChargeStatesSuppressionDlg", [](WindowContext& c) { return NewWindow<TChargeStatesSuppressionDlg>(c.Main()); }},
    {"TConvolutionDlg", [](WindowContext& c) { return NewWindow<TConvolutionDlg>(c.Main()); }},
    {"TEvapCalcFileDlg",
     [](WindowContext& c) { return NewWindow<TEvapCalcFileDlg>(c.Main(), c.Keep<CsevStatistics>()); }},
    {"TFissionBarrierDlg",
     [](WindowContext& c) { return NewWindow<TFissionBarrierDlg>(c.Main(), c.Keep<Celement>(GlobalProjectile)); }},
    {"TFissionCS_SuppressionDlg", [](WindowContext& c) { return NewWindow<TFissionCS_SuppressionDlg>(c.Main()); }},
    {"TFissionPropertiesDlg", [](WindowContext& c) { return NewWindow<TFissionPropertiesDlg>(c.Main()); }},
    {"TFragmentationDlg", [](WindowContext& c) { return NewWindow<TFragmentationDlg>(c.Main()); }},
    {"TFriedmanDlg", [](WindowContext& c) { return NewWindow<TFriedmanDlg>(c.Main()); }},
    {"TMechanismCoulombFissionDlg", [](WindowContext& c) { return NewWindow<TMechanismCoulombFissionDlg>(c.Main()); }},
    {"TMechanismDlg", [](WindowContext& c) { return NewWindow<TMechanismDlg>(c.Main()); }},
    {"TMechanismFusionDlg", [](WindowContext& c) { return NewWindow<TMechanismFusionDlg>(c.Main(), kFusionResidues); }},
    {"TOptTargetDlg", [](WindowContext& c) { return NewWindow<TOptTargetDlg>(c.Main()); }},
    {"TSecReactDlg", [](WindowContext& c) { return NewWindow<TSecReactDlg>(c.Main()); }},
    {"TSecondaryTargetDlg", [](WindowContext& c) { return NewWindow<TSecondaryTargetDlg>(c.Main()); }},

    // Nucleus choices.
    {"TCN2Dlg",
     [](WindowContext& c) {
       // The address of CurrentNucleus itself is passed, so a nucleus written through it becomes
       // the current one for the whole application and for rows opened afterwards. A test that
       // needs the example nucleus again has to restore it.
       return NewWindow<TCN2Dlg>(c.Main(), &CurrentNucleus, "Choose a nucleus", kNucleusKindClosingPick, &Result(c),
                                 kChooseNucleusWithChargesResource);
     }},
    {"TCNSDlg",
     [](WindowContext& c) {
       // Here the choice works on a kept Celement made from SettingFragment, so the setting
       // fragment stays as it was whatever is written. Only the Celement part is kept, which is
       // the type asked of Keep.
       return NewWindow<TCNSDlg>(c.Main(), &c.Keep<Celement>(SettingFragment), "Choose nucleus",
                                 kNucleusKindClosingPick, &Result(c), false, kChooseNucleusResource);
     }},
    {"TCNoptimalDlg",
     [](WindowContext& c) {
       // The three zeros are three separate kept ints with their own addresses. Sharing one int
       // between the pointers would make a write through one show up in the other two.
       return NewWindow<TCNoptimalDlg>(c.Main(), &CurrentNucleus, "Optimum Target", kNucleusKindClosingPick, &Result(c),
                                       &c.Keep<int>(0), &c.Keep<int>(0), &c.Keep<int>(0));
     }},
    {"TCNpresureDlg",
     [](WindowContext& c) {
       // The two doubles are passed in ascending order, 0.5 and then 5.0, and the zero after them
       // is an int. Their types must match the pointers the constructor takes, since an int
       // pointer does not convert to a double pointer.
       return NewWindow<TCNpresureDlg>(c.Main(), &CurrentNucleus, kNucleusKindClosingPick, &Result(c),
                                       &c.Keep<double>(0.5), &c.Keep<double>(5.0), &c.Keep<int>(0));
     }},
    {"TCNscanDlg",
     [](WindowContext& c) {
       // The dialog reads the six words of its background area (corners and switches).
       return NewWindow<TCNscanDlg>(c.Main(), &CurrentNucleus, kNucleusKindClosingPick, &Result(c),
                                    &c.Keep<double>(2.0), &c.Keep<double>(3.0),
                                    c.Keep<std::array<int, kPrimaryBeamSwitch + 1>>().data());
     }},

    // Cross sections, databases and decays.
    {"TCSDlg", [](WindowContext& c) { return NewWindow<TCSDlg>(c.Main(), &CurrentNucleus); }},
    {"TDBDlg", [](WindowContext& c) { return NewWindow<TDBDlg>(c.Main()); }},
    {"TDBcalculDlg", [](WindowContext& c) { return NewWindow<TDBcalculDlg>(c.Main(), SettingFragment); }},
    {"TDIDlg", [](WindowContext& c) { return NewWindow<TDIDlg>(c.Main()); }},
    {"TDatabaseAboutDlg", [](WindowContext& c) { return NewWindow<TDatabaseAboutDlg>(c.Main()); }},
    {"T_DifCSFileDlg",
     [](WindowContext& c) {
       // The cross section starts as a default-constructed DifCcross. ElasticReaction builds a new
       // reaction on each call, using the energy that GlobalProjectile has at that moment, so the
       // projectile must be set first. Both objects are kept by the context and so outlive the
       // window that receives their addresses.
       return NewWindow<T_DifCSFileDlg>(c.Main(), &c.Keep<DifCcross>(), &c.ElasticReaction(), kDifferentialEditMode);
     }},
    {"T_QAMTmassDlg", [](WindowContext& c) { return NewWindow<T_QAMTmassDlg>(c.Main()); }},
    {"TAlphaDecayDlg", [](WindowContext& c) { return NewWindow<TAlphaDecayDlg>(c.Main()); }},
    {"TClusterRADlg", [](WindowContext& c) { return NewWindow<TClusterRADlg>(c.Main()); }},
    {"TIsotopBranchDlg", [](WindowContext& c) { return NewWindow<TIsotopBranchDlg>(c.Main()); }},
    {"TIsotopDlg", [](WindowContext& c) { return NewWindow<TIsotopDlg>(c.Main()); }},
    {"TIsotopExDlg", [](WindowContext& c) { return NewWindow<TIsotopExDlg>(c.Main()); }},
    {"TProtonRADlg", [](WindowContext& c) { return NewWindow<TProtonRADlg>(c.Main()); }},
    {"TProtonRadAboutDlg", [](WindowContext& c) { return NewWindow<TProtonRadAboutDlg>(c.Main()); }},
    {"TSpontaneousDlg", [](WindowContext& c) { return NewWindow<TSpontaneousDlg>(c.Main()); }},

    // Monte Carlo.
    {"TCN_MC_Dlg",
     [](WindowContext& c) { return NewWindow<TCN_MC_Dlg>(c.Main(), &CurrentNucleus, kMonteCarloDialogCaption, 1); }},
    {"TCN_MC_file_Dlg",
     [](WindowContext& c) {
       // RayFileData is the application's own object, while the int is private to this context.
       // The name is asked of SettingFragment on opening, so the text follows the fragment then
       // set and is not fixed in the table.
       return NewWindow<TCN_MC_file_Dlg>(c.Main(), RayFileData, &c.Keep<int>(0), 0, SettingFragment.GetName(0));
     }},
    {"TExcitationFileDlg",
     [](WindowContext& c) { return NewWindow<TExcitationFileDlg>(c.Main(), c.Keep<o_isol_catcher>()); }},
    {"TGateDlg", [](WindowContext& c) { return NewWindow<TGateDlg>(c.Main(), MCGates[0]); }},
    {"TIsolCatcherDlg", [](WindowContext& c) { return NewWindow<TIsolCatcherDlg>(c.Main()); }},
    {"TMCFisInfDlg",
     [](WindowContext& c) {
       // The record is kept because the window may still refer to it after the lambda returns. It
       // is filled before the window is made, since a constructor that copies the values into its
       // controls would not notice later changes.
       auto& information = c.Keep<McFissionInformation>();
       // The source and the fragment form a possible pair: 48Ca has 20 protons and 28 neutrons and
       // 42S has 16 and 26, so 4 protons and 2 neutrons are lost, 6 nucleons in all. Keep the
       // fragment no heavier than the source if these are changed.
       information.source = "48Ca";
       information.fragment = "42S";
       // This and the cross section below are plain sample numbers set by hand, so the window can
       // be opened without running a Monte Carlo calculation first.
       information.maxLabAngle = 12.3;
       information.crossSection = 2.5;
       // The record is passed as an lvalue, so a constructor taking a reference binds to the kept
       // object and not to a temporary.
       return NewWindow<TMCFisInfDlg>(c.Main(), information);
     }},
    {"TMC_ListFileDlg", [](WindowContext& c) { return NewWindow<TMC_ListFileDlg>(c.Main()); }},
    {"TMC_OutsideFileDlg", [](WindowContext& c) { return NewWindow<TMC_OutsideFileDlg>(c.Main()); }},
    {"TMCoptionDlg", [](WindowContext& c) { return NewWindow<TMCoptionDlg>(c.Main(), false, 0); }},
};

}  // namespace

// These rows come second in WindowCases, after those of the blocks. The copies made there share no
// table storage with this span, but opening either one runs the same lambda.
std::span<const WindowCase> ModelWindowCases() { return kCases; }
