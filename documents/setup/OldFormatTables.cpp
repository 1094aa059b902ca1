// Rows of the old-format set-up files, bound to the settings records and the rebuilt line.

#include "documents/setup/OldFormatTables.h"

#include <cstdio>
#include <limits>
#include <string>

#include "documents/setup/BlockValueTypes.h"
#include "documents/setup/OptionBoundEntries.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupValues.h"
#include "physics/Globals.h"
#include "physics/LeonChargeStates.h"
#include "platform/win/NumberField.h"
#include "separator/BlockCible.h"
#include "separator/BlockDipole.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockWedge.h"
#include "separator/BlockWien.h"
#include "separator/LineBeam.h"
#include "separator/SlitOne.h"
#include "settings/DisplayOptions.h"
#include "settings/DistributionSizes.h"
#include "settings/EvaporationSettings.h"
#include "settings/IdentPlotSettings.h"
#include "settings/MechanismOptions.h"
#include "settings/StragglingSettings.h"
#include "transport/TransportSettings.h"

namespace {

// Two-choice records of the "options" section: a text beginning with the first choice gives
// its value, any other text the second.
TwoChoice ChargeStateChoice{&MechanismOptions.chargeStateOption, 0, 1, "No ", "Yes"};
TwoChoice CrossSectionChoice{&MechanismOptions.crossSectionFromFile, 0, 1, "Fit ", "File"};

// The entry keeps the bare pointer, so the target must outlive the table: the rows "Target Q",
// "Wedge  Q" and "Dipole2" point into the OldFormatState handed to the builder. No range is set
// here; a row that needs one gets it from PointCount or WithRange.
SetupEntry Int(const char* key, int* target) { return {key, kSetupInt, target}; }

// A setting of the option file under an old key: bound to the key's field, with its range.
SetupEntry Option(const char* key, const char* section, const char* optionKey) {
  // The lambda only fills the parameter: since a section name is given, EntryOfRow looks up the
  // option key and never calls it. A key that the option table lacks leaves the entry without a
  // target, so a mistyped name fails neither at compile time nor while the table is built.
  return EntryOfRow({key, kSetupInt, "", "", "", section, optionKey},
                    [](const SetupEntryRow&) { return SetupTarget{}; });
}

// A point count of the distributions: counts the calculations cannot use are refused.
SetupEntry PointCount(const char* key, int* target) {
  SetupEntry entry = Int(key, target);
  entry.range = {kFewestDistributionPoints, kMostDistributionPoints};
  return entry;
}
// Writes straight through the pointer. A value that has to pass through a block's own method, such
// as a rigidity or a length, needs BlockReal instead.
SetupEntry Real(const char* key, double* target) { return {key, kSetupDouble, target}; }

// A row whose value only a block's operations reach.
SetupEntry BlockRow(const char* key, int kind, std::function<void(const char*)> read) {
  // Only the reader of the block value is filled; its first member stays empty. The reader gets
  // the raw text and has to check it itself, and the int argument is dropped.
  return {key, kind,
          SetupBlockValue{{}, [read = std::move(read)](const char* value, int) { read(value); }}};
}

// A real of a block, read whole ("4.5abc" and "nan" are refused).
SetupEntry BlockReal(const char* key, int kind, std::function<void(double)> set) {
  return BlockRow(key, kind, [set = std::move(set)](const char* value) {
    // The entry key is taken when a line is read, not when the row is built, so it belongs to the
    // line in hand. Without a number, set is not called and the block keeps its earlier value.
    if (const std::optional<double> number = SetupFiniteRealOf(SetupIo.entryKey, value)) set(*number);
  });
}

// Kind 15: low edge, high edge, width. Only a line with all three fields sets the block's X
// slit interval. The width was the half-width of an aperture that the blocks of this line do
// not model apart from the slit interval; it is passed over.
SetupEntry SlitRow(const char* key, BLOCK* block) {
  // "-10,10,5" sets the interval from -10 to 10 and drops the 5, "10,-10,5" is refused, and
  // "4,4,5" passes because equal edges are allowed. The block is tested for null last, so the text
  // is checked, and a fault told, even when there is no block to set.
  return BlockRow(key, 15, [block](const char* value) {
    constexpr const char* kExpected = "low edge,high edge,width, the low edge at most the high one";
    const auto f = SetupListOf(SetupIo.entryKey, value, "rrr", kExpected);
    // Two failures leave through the next test. An empty result returns with no message from this
    // row, while a list that was read but is too short, such as "-10,10", is refused with the
    // missing-fields text. The size must be known before the edges are compared.
    if (!f || f->size() < 3) {
      if (f) {
        RefuseSetupValue(SetupIo.entryKey, value, kExpected,
                         win::NumberFaultText(win::NumberFault::kMissingFields));
      }
      return;
    }
    if ((*f)[0] > (*f)[1]) {
      RefuseSetupValue(SetupIo.entryKey, value, kExpected);
      return;
    }
    if (block) block->GetComponentX().slit.SetInterval((*f)[0], (*f)[1], false, kEdgeExchange);
  });
}

// The object size of a block in one plane: the half-width of its slit [mm].
SetupEntry HalfWidthRow(const char* key, BLOCK* block, int plane) {
  // Plane 0 is X and plane 1 is Y, as ObjectSection passes them. A null block drops the number
  // after it has been checked.
  return BlockReal(key, kSetupDouble, [block, plane](double halfWidth) {
    if (block) block->GetComponent(plane).slit.SetHalfWidth(halfWidth, kEdgeExchange);
  });
}

// Plane 0 takes the theta rows and plane 1 the phi rows. The number is stored in mrad as it stands
// in the file, with no conversion.
SetupEntry AngularAcceptanceRow(const char* key, BLOCK* block, int plane) {
  return BlockReal(key, kSetupDouble, [block, plane](double mrad) {
    if (block) block->GetComponent(plane).angularAcceptance = mrad;
  });
}

// Kind 16: magnetic rigidity of a dipole [T m].
SetupEntry BrhoRow(const char* key, BLOCK_D* dipole) {
  // The rigidities come from "settings", which the section table places before "optics", so
  // SetBrho runs before SetRadius and SetLength on the same dipole. Moving either section changes
  // that order of calls.
  return BlockReal(key, kSetupBrho, [dipole](double brho) {
    if (dipole) dipole->SetBrho(brho);
  });
}

// Kind 22: length of a dipole [m].
SetupEntry LengthRow(const char* key, BLOCK_D* dipole) {
  // The old keys "L target-wedge" and "L wedge-detector#1" name a distance, but the number becomes
  // the length of the first or second dipole.
  return BlockReal(key, kSetupBlockLength, [dipole](double metres) {
    if (dipole) dipole->SetLength(metres, false);
  });
}

// The getter gives a constant 0, so the row serves reading only and cannot give the element back.
// An assignment changes one element, so those without a line in the file keep the values the
// dipole already had.
SetupEntry MatrixRow(const std::string& key, BLOCK_D* dipole, int row, int column) {
  return {key, kSetupDouble,
          SetupDoubleAccess{[] { return 0.0; }, [dipole, row, column](double value) {
                              if (dipole) dipole->OwnMatrix()[row][column] = value;
                            }}};
}

// The ten first-order elements of a dipole, in the order of the old keys; coordinates
// 0 x, 1 theta, 2 y, 3 phi, 5 delta.
void AddMatrixRows(SetupSection& section, BLOCK_D* dipole,
                   const std::array<const char*, 10>& keys) {
  // Each pair is {row, column} and belongs to the key at the same index. For the first dipole,
  // index 6 is "D1X" and fills [0][5], x by delta; index 8 is "X1T" and fills [0][1], x by theta.
  static constexpr int kElements[10][2] = {{0, 0}, {1, 0}, {1, 1}, {2, 2}, {3, 2},
                                           {3, 3}, {0, 5}, {1, 5}, {0, 1}, {2, 3}};
  // The link is by position alone: two keys swapped in a caller's list would load each other's
  // element without any message.
  for (int i = 0; i < 10; ++i)
    section.entries.push_back(MatrixRow(keys[i], dipole, kElements[i][0], kElements[i][1]));
}

// A null layer adds no rows, so its lines in the file match nothing and are passed over. The rows
// of one layer share one pointer, and with an empty defect key the third row is left out.
void AddLayerRows(SetupSection& section, Compound* layer, const std::string& contents,
                  const std::string& thickness, const std::string& defect) {
  if (!layer) return;
  section.entries.push_back({contents, kSetupIngredient, layer});
  section.entries.push_back({thickness, kSetupThickness, layer});
  if (!defect.empty()) section.entries.push_back({defect, kSetupThicknessDefect, layer});
}

// A configuration section, so it is read in mode 1 too: loading only the spectrometer also
// replaces the title and the two attached file names when the file gives them.
SetupSection GeneralSection() {
  SetupDocumentRecord& d = SetupDocument;
  return {"general",
          kSectionConfiguration,
          {{"Configuration", kSetupText, SetupText{&d.configuration, kAttachedFileCapacity}},
           {"Optionsfile", kSetupText, SetupText{&d.optionsFile, kAttachedFileCapacity}},
           {"Title", kSetupText, SetupText{&d.title, kTitleCapacity}}}};
}

// The energy goes through the projectile's accessors and must not be below 0; the upper limit is
// the default maximum of SetupRange. Lines take effect in the order of the file, not in the order
// of these rows.
SetupSection BeamSection() {
  return {"beam",
          kSectionDocument,
          {{"A,Z,Q", kSetupNucleus, &GlobalProjectile, "", "", "", &SetSecTargetWindowFromProjectile},
           WithRange({"Energy", kSetupDouble,
                      SetupDoubleAccess{[] { return GlobalProjectile.GetEnergy(); },
                                        [](double e) { GlobalProjectile.SetEnergy(e); }}},
                     0.0, SetupRange{}.maximum),
           {"Intensity", kSetupIntensity, &GlobalProjectile}}};
}

// The "Degrader" keys fill the stripper block. Target and stripper come from BlockLine, while the
// wedge belongs to the rebuilt line and comes from the state.
SetupSection TargetAndWedgeSection(OldFormatState& s) {
  SetupSection section{"target&wedge", kSectionDocument, {}};
  AddLayerRows(section, BlockLine.target, "Target contents", "Target thickness", "");
  AddLayerRows(section, BlockLine.stripper, "Degrader contents", "Degrader thickness", "");
  AddLayerRows(section, s.wedge, "Wedge contents", "Wedge thickness", "Defect of Wedge");
  // The lambda copies this pointer rather than holding the state, so the wedge must exist before
  // the table is built; one put into the state later would not be reached.
  BLOCK_Wedge* wedge = s.wedge;
  section.entries.push_back(BlockReal("Angle Instr.Wedge", kSetupGasDensity, [wedge](double a) {
    if (wedge) wedge->SetSlopeAngle(a);
  }));
  return section;
}

SetupSection SettingsSection(OldFormatState& s) {
  return {"settings",
          kSectionDocument,
          {{"Settings on A,Z", kSetupSettingFragment, &SettingFragment},
           BrhoRow("Brho1", s.dipole1),
           BrhoRow("Brho2", s.dipole2)}};
}

// Two kinds of binding are mixed here. Option rows write the field of an option key and take over
// its range; Real rows write the mechanism record directly and set no range of their own.
SetupSection MechanismSection() {
  MechanismOptionsRecord& m = MechanismOptions;
  return {"mechanism",
          kSectionDocument,
          {Option("Reaction", "Mechanism", "Reaction"),
           Option("V calculation", "Velocity", "Method"),
           Real("V_opt/Vbeam", &m.velocityRatioV0),
           Option("Velocity_exceed", "Velocity", "VelocityExceed"),
           Real("Binding Energy for Vf/Vp", &m.borrelBindingEnergy),
           Real("Shift for Vf/Vp calc", &m.borrelShift),
           Option("Prefragment_Rami", "Velocity", "RamiPrefragment"),
           Real("Sigma0", &m.goldhaberSigma0),
           Real("SigmaD", &m.orbitalSigmaD),
           Real("SigmaM", &m.morrisseySigmaM),
           Option("Method v-sigma", "Momentum", "Method"),
           Real("G_Surface", &m.excitation.gammaSurface),
           Option("Sigma corr 0", "Momentum", "sigma_corr0"),
           Option("Sigma corr 1", "Momentum", "sigma_corr1"),
           Option("Friedman mode", "Friedman", "Mode"),
           Option("Prefragment_Fri", "Friedman", "Apf"),
           Option("Coulomb_Friedman", "Friedman", "Coulomb"),
           Real("K_Morr", &m.morrisseyEnergy)}};
}

SetupSection ConvolutionSection() {
  MechanismOptionsRecord& m = MechanismOptions;
  return {"convolution",
          kSectionDocument,
          {Option("Convolution mode", "Convolution", "Method"),
           Real("SigmaConv", &m.convolutionSigma),
           Real("CoefConv_0", &m.convolutionSlope[0]),
           Real("CoefConv_1", &m.convolutionSlope[1]),
           Real("CoefConv_2", &m.convolutionSlope[2]),
           Real("ShiftConv_0", &m.convolutionShift[0]),
           Real("ShiftConv_1", &m.convolutionShift[1]),
           Real("ShiftConv_2", &m.convolutionShift[2])}};
}

// The rows fill two records: the point count and the radius go to the evaporation settings, the
// coefficients and the hole depth to the excitation part of the mechanism options.
SetupSection EvaporationSection() {
  EvaporationSettingsRecord& e = EvaporationSettings;
  ExcitationSettings& x = MechanismOptions.excitation;
  return {"evaporation",
          kSectionDocument,
          {PointCount("NP evaporation", &e.pointCount),
           Option("EvapMethod", "Excitation", "Method"),
           Option("StateDensityMode", "Evaporation", "State density mode"),
           Option("EvapUnstableNuclei", "Evaporation", "TakeAccountUnstable"),
           Option("GeomAA_Correction", "Evaporation", "GeomAA_Correction"),
           Option("Tunnelling", "Evaporation", "Tunnelling"),
           Real("R_Evaporation", &e.radiusEvaporation),
           Real("Ev_A_SigmaCoef", &x.sigmaCoefA),
           Real("G_FrictionCoef1", &x.frictionCoef1),
           Real("G_FrictionCoef2", &x.frictionCoef2),
           // After the coefficients: "Friction" occurs in their keys.
           Option("Friction", "Excitation", "Friction"),
           Real("G_FactorCoef1", &x.factorCoef1),
           Real("G_FactorCoef2", &x.factorCoef2),
           Real("DepthHole", &x.holeDepth),
           Option("Mode_Apf_manual", "Evaporation", "Mode_manual")}};
}

SetupSection EvapAutoSection() {
  EvaporationSettingsRecord& e = EvaporationSettings;
  return {"evapauto",
          kSectionDocument,
          {Real("tun_a0", &e.autoRadiusA0),
           Real("tun_a1", &e.autoRadiusA1),
           Real("tun_a2", &e.autoRadiusA2),
           Int("A_Bound", &e.autoABound),
           Int("A_Pairing", &e.autoAPairing)}};
}

// Each slit is held by a block of the line: the intermediate one by the first dipole, the first
// focus by the second dipole and the second focus by the Wien filter. ObjectSection uses the same
// assignment, so change both together.
SetupSection SlitsSection(OldFormatState& s) {
  return {"slits",
          kSectionConfiguration,
          {SlitRow("Slits before target", LineTarget()),
           SlitRow("Slits intermediate", s.dipole1),
           SlitRow("Slits first focus(wedge)", s.dipole2),
           SlitRow("Slits second focus(wien)", s.wien)}};
}

// Blanks inside and in front of these keys count, since a key must occur literally in the text
// before "=". "X Slits  first focus" with one blank less would no longer match old files. Both
// focus slits have an X row only.
SetupSection ObjectSection(OldFormatState& s) {
  return {"object",
          kSectionConfiguration,
          {HalfWidthRow("X Slits before target", LineTarget(), 0),
           HalfWidthRow("Y Slits before target", LineTarget(), 1),
           HalfWidthRow("X Slits intermediate", s.dipole1, 0),
           HalfWidthRow("Y Slits intermediate", s.dipole1, 1),
           HalfWidthRow("X Slits  first focus", s.dipole2, 0),
           HalfWidthRow("  Slits second focus", s.wien, 0)}};
}

// The momentum acceptance goes to the state, not to a block, because it is only compared with the
// rebuilt line afterwards. Without a line for it, the state's 100 % stays. The double blanks in
// the wedge keys are part of the match.
SetupSection AcceptancesSection(OldFormatState& s) {
  return {"acceptances",
          kSectionConfiguration,
          {Real("Maximal momentum accept", &s.maximalMomentumAccept),
           AngularAcceptanceRow("Theta target acceptance", s.dipole1, 0),
           AngularAcceptanceRow("Phi target acceptance", s.dipole1, 1),
           AngularAcceptanceRow("Theta wedge  acceptance", s.dipole2, 0),
           AngularAcceptanceRow("Phi wedge  acceptance", s.dipole2, 1),
           AngularAcceptanceRow("Theta wien acceptance", s.wien, 0),
           AngularAcceptanceRow("Phi wien acceptance", s.wien, 1)}};
}

SetupSection OpticsSection(OldFormatState& s) {
  SetupSection section{"optics", kSectionConfiguration, {}};
  // Beam half-widths x, theta, y, phi, delta (the l coordinate is not in old files).
  static constexpr std::array<std::pair<const char*, int>, 5> kBeam = {
      {{"BX", 0}, {"BT", 1}, {"BY", 2}, {"BF", 3}, {"BD", 5}}};
  // The index jumps from 3 to 5, so "BD" reaches delta and element 4 keeps its value.
  for (const auto& [key, i] : kBeam) section.entries.push_back(Real(key, &LineInitialBeam[i][0]));
  // Only noted in the state here; this row does not touch the second dipole itself.
  section.entries.push_back(Int("Dipole2", &s.dipole2Used));
  section.entries.push_back(Real("Angle", &SetupDocument.schemeAngle));
  BLOCK_D* d1 = s.dipole1;
  BLOCK_D* d2 = s.dipole2;
  section.entries.push_back(BlockReal("Ra1", kSetupDouble, [d1](double r) {
    if (d1) d1->SetRadius(r);
  }));
  section.entries.push_back(BlockReal("Ra2", kSetupDouble, [d2](double r) {
    if (d2) d2->SetRadius(r);
  }));
  section.entries.push_back(LengthRow("L target-wedge", d1));
  section.entries.push_back(LengthRow("L wedge-detector#1", d2));
  // The two lists must keep the order of kElements. Their spelling differs by more than the digit
  // ("ThX" and "PhY" against "T2X" and "P2Y"), so one list cannot be made from the other.
  AddMatrixRows(section, d1, {"M1X", "ThX", "M1T", "M1Y", "PhY", "M1P", "D1X", "D1T", "X1T", "Y1P"});
  AddMatrixRows(section, d2, {"M2X", "T2X", "M2T", "M2Y", "P2Y", "M2P", "D2X", "D2T", "X2T", "Y2P"});
  return section;
}

SetupSection WienFilterSection(OldFormatState& s) {
  BLOCK_Wien* wien = s.wien;
  // The Real rows below take addresses of the filter's own fields, so a null filter has to leave
  // before them. The section then has no rows and its lines are ignored.
  if (!wien) return {"wien_filter", kSectionConfiguration, {}};
  // Both text rows compare in exact case. "Enabled" switches the filter on and any text without
  // "Enable" at its start switches it off; a plane beginning with "X" gives 0 and anything else
  // gives 1.
  return {"wien_filter",
          kSectionConfiguration,
          {BlockRow("Wien filter", kSetupZmQ,
                    [wien](const char* v) { wien->SetAvailable(std::string(v).rfind("Enable", 0) == 0); }),
           BlockRow("Selection plane", kSetupDriftMode,
                    [wien](const char* v) { wien->SelectionPla = v[0] == 'X' ? 0 : 1; }),
           Real("E_F", &wien->E_F),
           Real("B_F", &wien->B_F),
           Real("DiC", &wien->DiC)}};
}

// "Detector" at the start of the value gives 0, any other text 1, as for the choices of the
// "options" section.
TwoChoice AcquisitionStartChoice{&IdentPlotSettings.acquisitionStart, 0, 1, "Detector", "RF"};

SetupSection PlotSection() {
  return {"plot",
          kSectionDocument,
          {{"Start target", kSetupTwoChoice, &AcquisitionStartChoice},
           {"RF frequency", kSetupDouble,
            SetupDoubleAccess{[] { return GlobalProjectile.GetRFFrequency(); },
                              [](double f) { GlobalProjectile.SetRFFrequency(f); }}},
           Real("Plot threshold", &IdentPlotSettings.threshold),
           Real("Shift of TOF for RF", &DisplayOptions.rfTimeOffset),
           Int("Fraction of RF trigger", &IdentPlotSettings.hfDivider)}};
}

}  // namespace

// Row order matters, as the first key found in a line wins: "Charge states" also occurs in "NP
// charge states", so the point counts must stand before it. The two Q rows only fill the state,
// where -1 remains when the file has no such line.
SetupSectionList BuildOldOptionsTable(OldFormatState& s) {
  DistributionSizesRecord& n = DistributionSizes;
  MechanismOptionsRecord& m = MechanismOptions;
  return {{"options",
           kSectionConfiguration,
           {PointCount("NP simple", &n.simple),
            PointCount("NP charge states", &n.chargeStates),
            PointCount("NP sec.reactions", &n.secondaryReactions),
            {"Charge states", kSetupTwoChoice, &ChargeStateChoice},
            Option("Secondary reactions", "SecReactions", "SecondaryReactions"),
            Real("Width Coef", &G_LeonD),
            Real("gZt Correction", &G_LeonA),
            {"Cross section", kSetupTwoChoice, &CrossSectionChoice},
            Int("Target Q", &s.targetQ),
            Int("Wedge  Q", &s.wedgeQ),
            Option("Charge method", "Mechanism", "ChargeState"),
            // Models above 2 become 2 once the file is read; a negative code is refused.
            WithRange(Int("Cross Section", &m.crossSectionModel), 0, std::numeric_limits<int>::max()),
            Option("Energy Loss", "Mechanism", "EnergyLoss"),
            Real("StragglingCoef1", &CoefStraggK1),
            Real("StragglingCoef2", &CoefStraggK2),
            Option("Energy straggling", "Mechanism", "EnergyStraggling"),
            Option("EnergyStragMethod", "Mechanism", "EnerStrag_method"),
            Switch(Int("Prim.beam scatter", &m.primaryBeamScattering)),
            Switch(Int("Delta peak", &SetupDocument.deltaPeak))}}};
}

// The order of this list is the order of reading, whatever the order in the file; "object" follows
// "slits", so half-widths are applied after the slit intervals. The builders copy the block
// pointers, so the line must be rebuilt and its blocks stored in the state before this call.
SetupSectionList BuildOldSectionTable(OldFormatState& s) {
  SetupSectionList list;
  list.push_back(GeneralSection());
  list.push_back(BeamSection());
  list.push_back(TargetAndWedgeSection(s));
  list.push_back(SettingsSection(s));
  list.push_back(MechanismSection());
  list.push_back(ConvolutionSection());
  list.push_back(EvaporationSection());
  list.push_back(EvapAutoSection());
  list.push_back(SlitsSection(s));
  list.push_back(ObjectSection(s));
  list.push_back(AcceptancesSection(s));
  list.push_back(OpticsSection(s));
  list.push_back(WienFilterSection(s));
  list.push_back(PlotSection());
  // Holds the place in the reading order; with no rows yet, its lines would match nothing until
  // BuildOldMaterialRows has filled it.
  list.push_back({kOldMaterials, kSectionDocument, {}});
  list.push_back({kOldCrossSections, kSectionDocument, {}});
  return list;
}

// Clearing first lets the function run again on the same section without doubling rows.
void BuildOldMaterialRows(SetupSection& section, OldFormatState& s) {
  section.entries.clear();
  // The keys count from 1 and the array from 0: for n = 3 the keys are "#03 material Cont.", "#03
  // thickness" and "#03 defect", all bound to materials[2]. A null block gets no rows.
  for (int n = 1; n <= kOldMaterialBlocks; ++n) {
    char contents[32], thickness[32], defect[32];
    std::snprintf(contents, sizeof contents, "#%02d material Cont.", n);
    std::snprintf(thickness, sizeof thickness, "#%02d thickness", n);
    std::snprintf(defect, sizeof defect, "#%02d defect", n);
    AddLayerRows(section, s.materials[n - 1], contents, thickness, defect);
  }
}
