// The reader of old-format set-up files: two passes over the file, the fixed line rebuilt in
// between.

#include "documents/setup/OldFormatFile.h"

#include <cstdio>
#include <string>

#include "documents/options/OptionsFile.h"
#include "documents/setup/FileVersion.h"
#include "documents/setup/NewDocumentValues.h"
#include "documents/setup/SectionWalk.h"
#include "documents/setup/SetupBlockCreation.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupLine.h"
#include "documents/setup/SetupNotifications.h"
#include "documents/setup/SetupValues.h"
#include "models/CSfile.h"
#include "physics/Globals.h"
#include "physics/LeonChargeStates.h"
#include "platform/win/MessageBox.h"
#include "platform/win/NumberField.h"
#include "separator/BlockCible.h"
#include "separator/BlockDipole.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockWedge.h"
#include "separator/BlockWien.h"
#include "separator/LineAcceptance.h"
#include "separator/LineBeam.h"
#include "separator/LineChange.h"
#include "separator/LineOptics.h"
#include "separator/SlitOne.h"
#include "separator/TransportServices.h"
#include "settings/DistributionSizes.h"
#include "settings/MechanismOptions.h"
#include "settings/SettingsReads.h"

namespace {

// The order is a contract with RebuildFixedLine, which walks the new blocks and casts each to the
// type expected at its place: D dipole, W wedge, D dipole, N Wien filter, then seven M materials.
// Changing a letter here without changing that walk leaves null pointers in the state.
constexpr const char* kOldLineLetters = "DWDNMMMMMMM";
constexpr int kOldDistributionPoints = 128;
constexpr double kTargetSlitLimit = 50.0;   // [mm]
constexpr double kOpticSlitLimit = 500.0;   // [mm]
constexpr int kFragmentationMechanism = 0;
constexpr int kHighestOldCrossSectionModel = 2;

// What a whole old document sets before its values are read.
void ResetBeforeOldDocument() {
  // These assignments run after TakeNewDocumentValues and so win over a new document's values;
  // both file passes come later and can still replace them.
  MechanismOptions.reaction = kFragmentationMechanism;
  ResetTargetAndStripperToSilicon();
  DistributionSizes.simple = kOldDistributionPoints;
  DistributionSizes.chargeStates = kOldDistributionPoints;
  MechanismOptions.borrelBindingEnergy = 8.0;  // [MeV]
  G_LeonD = 1.0;
  G_LeonA = 1.0;
  MechanismOptions.borrelShift = 0.0;
  TransportServices.secondaryReactionsOption = 0;
  MechanismOptions.primaryBeamScattering = 1;
  SetupDocument.deltaPeak = 0;
  if (MechanismOptions.checkOptionFiles) SetupDocument.optionsFile = "???";
}

// Builds dipole, wedge, dipole, Wien filter and seven materials behind the stripper and takes
// them into the state.
void RebuildFixedLine(OldFormatState& s) {
  CreateBlocksFromStructure(kOldLineLetters);
  NotifySetupViews(kNotifyRefreshAll);
  // Without a stripper the walk starts at null, and every block pointer of the state becomes null;
  // that is why later uses test them.
  BLOCK* b = BlockLine.stripper ? BlockLine.stripper->GetNext() : nullptr;
  // Hands out the current block and steps on. It steps even when the caller's cast fails, so one
  // block of an unexpected type does not shift the ones after it.
  auto next = [&b]() {
    BLOCK* current = b;
    if (b) b = b->GetNext();
    return current;
  };
  s.dipole1 = dynamic_cast<BLOCK_D*>(next());
  s.wedge = dynamic_cast<BLOCK_Wedge*>(next());
  s.dipole2 = dynamic_cast<BLOCK_D*>(next());
  s.wien = dynamic_cast<BLOCK_Wien*>(next());
  for (BLOCK_M*& material : s.materials) material = dynamic_cast<BLOCK_M*>(next());
  if (s.wedge) s.wedge->SetName("Wedge", true);
  if (s.wien) s.wien->SetName("Wien", true);

  if (BLOCK* target = LineTarget()) {
    for (int plane = 0; plane < 2; ++plane) {
      s_slit_one& slit = target->GetComponent(plane).slit;
      slit.TurnOn();
      slit.SetShow(false);
      slit.SetSymmetricLimits(kTargetSlitLimit, kEdgeExchange);
    }
  }
  // The casts give the list one element type; a null pointer stays null through them and is
  // skipped below.
  for (BLOCK* optic : {static_cast<BLOCK*>(s.dipole1), static_cast<BLOCK*>(s.dipole2),
                       static_cast<BLOCK*>(s.wien)}) {
    if (!optic) continue;
    for (int plane = 0; plane < 2; ++plane)
      optic->GetComponent(plane).slit.SetSymmetricLimits(kOpticSlitLimit, kEdgeExchange);
  }
  LineInitialBeam[4][0] = 0.0;
  LineTotalMatrix.Zero();
  // The second dipole starts available; ReadOldSettingsAndLine switches it off after the sections
  // are read if dipole2Used is 0.
  if (s.dipole2) s.dipole2->SetAvailable(true);
  LineOpticsModified = true;
}

// A line of "cross sections": a three-character counter, the nuclide from the fourth
// character up to "=", the value after it.
void ReadCrossSectionLine(const std::string& line) {
  const std::size_t equals = line.find('=');
  // Position 4 is the earliest "=" that leaves a character for the name. In "001 12C=3.5;" the "="
  // is at 7, so the counter is "001", the name field " 12C" is trimmed to "12C", and the value is
  // "3.5".
  if (equals == std::string::npos || equals < 4) return;
  if (ReadLeadingInt(line.substr(0, 3).c_str()) < 1) return;
  std::string name(win::TrimmedField(std::string_view(line).substr(3, equals - 3)));
  if (name.empty()) return;
  Celement nucleus;
  nucleus.ParseName(name);
  // When no terminator follows, the count becomes huge and substr stops at the end of the line, so
  // the whole rest is the value.
  std::string value = line.substr(equals + 1, line.find_first_of(";\r\n", equals) - equals - 1);
  value.erase(0, value.find_first_not_of(" \t"));
  constexpr const char* kExpected = "a cross section [mb] of 0 or more";
  const std::optional<double> crossSection = SetupRealOf(name, value.c_str(), kExpected);
  if (!crossSection) return;
  // A negative number parses well, so the range needs its own check; the value is refused and no
  // row is added.
  if (*crossSection < 0.0) {
    RefuseSetupValue(name, value, kExpected);
    return;
  }
  // The row carries the reaction mechanism in force at this moment, so a change to that option
  // must come before this section is read.
  UserCrossSectionList.AddRow(nucleus, *crossSection, 0.0, MechanismOptions.reaction);
}

void ReadOldEntryLine(SectionKeys& rows, const std::string& line) {
  const std::string region = line.substr(0, line.find_first_of(";\r\n"));
  const std::size_t equals = region.find('=');
  if (equals == std::string::npos) return;
  std::size_t start = equals + 1;
  while (start < region.size() && (region[start] == ' ' || region[start] == '\t')) ++start;
  // A key with nothing but blanks after "=" returns before the row is looked up, so its setting
  // keeps the value it had.
  if (start >= region.size()) return;
  const std::string value = region.substr(start);
  if (SetupEntry* row = rows.EntryOfLine(std::string_view(region).substr(0, equals), value))
    rows.NoteValueTaken(ParseEntryValue(*row, value, kSetupVersionPacked));
}

// Makes the X intervals of the blocks with old slits symmetric about 0 with their own
// half-widths; the Wien filter's Y interval takes the half-width of its X interval.
void SymmetriseOldSlits(OldFormatState& s) {
  for (BLOCK* block : {LineTarget(), static_cast<BLOCK*>(s.dipole1),
                       static_cast<BLOCK*>(s.dipole2), static_cast<BLOCK*>(s.wien)}) {
    if (!block) continue;
    s_slit_one& x = block->GetComponentX().slit;
    // Setting the half-width to itself is not idle: it recentres the interval. One from -10 to 30
    // has a half-width of 20 and becomes -20 to 20.
    x.SetHalfWidth(x.GetHalfWidth(), kEdgeExchange);
  }
  if (s.wien)
    s.wien->GetComponentY().slit.SetHalfWidth(s.wien->GetComponentX().slit.GetHalfWidth(),
                                              kEdgeExchange);
}

void ShowAcceptanceMessage(double newAcceptance, double oldAcceptance) {
  char text[256];
  std::snprintf(text, sizeof text,
                "The new momentum acceptance\n\ris equal to %.2f%% instead\n\rof %.2f%% (old "
                "value).\n\rPlease check momentum slits!",
                newAcceptance, oldAcceptance);
  win::MessageBox(nullptr, text, kOldFormatCaption, win::MB_OK | win::MB_ICONINFORMATION);
}

// The options, the fixed line made again behind the stripper and its values. The line is not
// whole until the last value has been read: no window takes or paints a block meanwhile.
void ReadOldSettingsAndLine(SetupFileReader& in, OldFormatState& state) {
  // Held until this function returns, so it spans both passes and the rebuild, and ends before
  // ReadOldFormatFile notifies the views.
  const LineChange change;
  StartSetupRead(state.mode);
  // Only a whole document starts from fresh values; in any other mode, settings the file does not
  // give stay as they are.
  if (state.mode == kSetupModeDocument) {
    TakeNewDocumentValues();
    ResetBeforeOldDocument();
  }

  // The options come first because the number of distribution points, chosen from them below, must
  // be settled before the blocks are created.
  SetupSectionList options = BuildOldOptionsTable(state);
  ReadOldFormatSections(in, options, state);

  DeleteBlocksAfterStripper();
  const int points = MechanismOptions.chargeStateOption != 0 ? DistributionSizes.chargeStates
                                                             : DistributionSizes.simple;
  if (points != NP) ChangeDistributionPoints(points);
  RebuildFixedLine(state);

  // Built only now, since the state must already hold the pointers to the new blocks.
  SetupSectionList sections = BuildOldSectionTable(state);
  ReadOldFormatSections(in, sections, state);
  if (state.slitsRead) SymmetriseOldSlits(state);

  // A negative charge means there is none to apply, and the blocks keep theirs. The wedge charge
  // goes to both the second dipole and the Wien filter.
  if (state.targetQ >= 0 && state.dipole1) state.dipole1->SetZmQ(state.targetQ);
  if (state.wedgeQ >= 0) {
    if (state.dipole2) state.dipole2->SetZmQ(state.wedgeQ);
    if (state.wien) state.wien->SetZmQ(state.wedgeQ);
  }
  if (state.dipole2Used == 0 && state.dipole2) state.dipole2->SetAvailable(false);
  // Higher model codes are lowered to the limit, so 5 becomes 2; done after both passes, so a
  // value read from the file is caught too.
  if (MechanismOptions.crossSectionModel > kHighestOldCrossSectionModel)
    MechanismOptions.crossSectionModel = kHighestOldCrossSectionModel;
}

}  // namespace

// Sections are looked up in list order, and one that is not found leaves its entries untouched.
// The list must outlive the call's last step, because the refused entries noted while reading
// point into it.
void ReadOldFormatSections(SetupFileReader& in, SetupSectionList& list, OldFormatState& state) {
  for (SetupSection& section : list) {
    if (state.mode == kSetupModeConfiguration && section.kind == kSectionDocument) continue;
    // The material rows must exist before SectionKeys is built over the section, or their lines
    // would find no entry.
    if (section.name == kOldMaterials) BuildOldMaterialRows(section, state);
    if (!EnterSection(in, section.name)) continue;
    if (section.name == "slits") state.slitsRead = true;
    const bool crossSections = section.name == kOldCrossSections;
    SectionKeys rows(section, KeyRule::kOldFormat);
    std::string line;
    while (NextSectionLine(in, line)) {
      if (crossSections) {
        ReadCrossSectionLine(line);
      } else {
        ReadOldEntryLine(rows, line);
      }
    }
    rows.TellPlacesGivenAgain();
  }
  // Settled once per pass, so refusals among the options are dealt with before the line is
  // rebuilt.
  SettleRefusedEntries(state.mode == kSetupModeDocument);
}

// Reads everything, then refreshes the views, recomputes the optics and only then compares
// acceptances, since the comparison needs the new line. Refused values are told once at the end
// for both passes, and the result is 1 even if some were refused.
int ReadOldFormatFile(SetupFileReader& in, int mode, int /*majorVersion*/) {
  OldFormatState state;
  state.mode = mode;
  ReadOldSettingsAndLine(in, state);
  NotifySetupViews(kNotifyRefreshAll);

  RecomputeLineOptics();
  const double acceptance = LineMomentumAcceptance();
  // The value read is doubled before comparing: 2.5 stands for 5.0, so a computed acceptance of
  // 5.2 brings up the message and 4.8 does not.
  if (acceptance > 2 * state.maximalMomentumAccept)
    ShowAcceptanceMessage(acceptance, 2 * state.maximalMomentumAccept);
  TellRefusedValues(in.Name(), state.mode == kSetupModeDocument);
  NoteSettingsRead();
  return 1;
}
