#include "documents/setup/SetupFile.h"

#include <algorithm>
#include <ctime>
#include <memory>

#include "documents/options/OptionsFile.h"
#include "documents/setup/BackwardLayers.h"
#include "documents/setup/BlockSections.h"
#include "documents/setup/CalculateForNames.h"
#include "documents/setup/CalculationsSection.h"
#include "documents/setup/CrossSectionListSave.h"
#include "documents/setup/CrossSectionSections.h"
#include "documents/setup/FileVersion.h"
#include "documents/setup/ModelSections.h"
#include "documents/setup/NewDocumentValues.h"
#include "documents/setup/SectionWalk.h"
#include "documents/setup/SetupBlockCreation.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupLine.h"
#include "documents/setup/SetupNotifications.h"
#include "documents/setup/SetupValues.h"
#include "documents/setup/ToolSections.h"
#include "models/CSfile.h"
#include "montecarlo/MonteCarloRecords.h"
#include "physics/CalendarDates.h"
#include "physics/Globals.h"
#include "platform/win/FileLines.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Progress.h"
#include "separator/BlockCible.h"
#include "separator/BlockDelay.h"
#include "separator/BlockDrift.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockLine.h"
#include "separator/LineChange.h"
#include "separator/LineBeam.h"
#include "settings/DistributionSizes.h"
#include "settings/MechanismOptions.h"
#include "settings/SettingsReads.h"
#include "transport/SecondaryReactionsCalculation.h"

namespace {

// A document path of this length or more is written as its last kFileTextCapacity characters.
constexpr std::size_t kLongPathLength = 200;

// Distribution points a document starts from when its file does not give them.
constexpr int kDocumentPointsSimple = 64;
constexpr int kDocumentPointsChargeStates = 32;

// Texts of the efficiency-region file results -1 to -6.
const char* RegionFileMessage(int code) {
  switch (code) {
    case -1:
      return "File  open error!\nCheck path";
    case -2:
      return "wrong 1-st string (first arguments)";
    case -3:
      return "wrong 1-st string (last arguments)";
    case -4:
      return "wrong \"number of rows\" value";
    case -5:
      return "n_row parameter > actual row number";
    case -6:
      return "wrong data";
    default:
      return nullptr;
  }
}

// The rate regions of a delay block read their files again; a file that cannot be read is
// reported and the region keeps no file.
void RereadRateRegionFiles(BLOCK_Delay& delay) {
  EfficiensyStruct& rates = delay.RateSet();
  for (int r = 0; r < EfficiensyStruct::kRegions; ++r) {
    EfficiensyRegionFile& file = rates.Region(r).file;
    if (!file.GetFileName()) continue;
    const std::string name = *file.GetFileName();
    const int code = file.Read();
    if (const char* text = RegionFileMessage(code)) {
      win::MessageBox(nullptr, text, name, win::MB_OK | win::MB_ICONERROR);
      file.SetFileName(nullptr, false);
    }
  }
}

// Drifts of files before 9.8.10: mode 4 was the electric quadrupole (now 3) and mode 3 the
// magnetic sextupole-quadrupole (now 2), whose field and radius were the sextupole's.
void ConvertOldDriftMode(BLOCK_Drift& drift) {
  switch (drift.GetMode()) {
    case kDriftOldElectricQuadrupole:
      drift.SetMode(kDriftElectricQuadrupole);
      break;
    case 3: {
      const double field = drift.GetMagneticField();
      const double radius = drift.GetRadius();
      drift.SetMode(kDriftMagneticMultipole);
      drift.SetSextupoleField(field);
      drift.SetSextupoleRadius(radius);
      drift.SetMagneticField(0.0);
      break;
    }
    default:
      break;
  }
}

// Reads a block's sections (numbered from numberingStart), then the high-order lines its
// "ThirdOrder" announced; what they gave goes to `given` when it is not null.
void ReadBlockSections(SetupFileReader& in, BLOCK& block, const BLOCK* numberingStart, int packedVersion,
                       SectionsGiven* given = nullptr) {
  SetupIo.highOrderLinesToRead = 0;
  // A layer's thickness is judged once its "DirectReverse", which follows it, is read.
  const DeferBackwardThickness deferred;
  SetupIo.reverseModeGiven = false;
  SetupSectionList list = BuildBlockSections(block, numberingStart, false);
  ReadSections(in, list, packedVersion, given);
  // The blocks read begin behind the stripper, or behind the block they are appended to.
  const BLOCK* lineStart = numberingStart ? numberingStart : BlockLine.stripper ? BlockLine.stripper->GetNext() : nullptr;
  // A material block's "DirectReverse" that an older file tells by its thickness is no setting
  // the file leaves out.
  if (SettleReadBackwardThickness(block, lineStart) && given)
    given->AddPlace(BlockSectionPrefix(block, numberingStart) + "Compound", {"DirectReverse", -1});
  auto* optic = dynamic_cast<BLOCK_Optic*>(&block);
  if (optic && SetupIo.highOrderLinesToRead > 0) {
    // A damaged count must not build entries for more lines than the file holds.
    const int count = static_cast<int>(
        std::min(static_cast<std::size_t>(SetupIo.highOrderLinesToRead), in.LineCount()));
    SetupSectionList lines = {
        AddHighOrderSection(*optic, BlockSectionPrefix(block, numberingStart), count)};
    ReadSections(in, lines, packedVersion, given);
  }
  SetupIo.highOrderLinesToRead = 0;
}

// What a block needs after its sections were read.
void AfterBlockRead(BLOCK& block, int packedVersion) {
  if (auto* delay = dynamic_cast<BLOCK_Delay*>(&block)) RereadRateRegionFiles(*delay);
  if (auto* electric = dynamic_cast<BLOCK_ED*>(&block)) {
    // The field's electric rigidity and the matrix derived from the block's own matrix.
    electric->UpdateField();
    electric->UpdateRigidityMatrix();
  }
  if (auto* drift = dynamic_cast<BLOCK_Drift*>(&block); drift && packedVersion < kDriftModesVersion)
    ConvertOldDriftMode(*drift);
}

std::string PathText(const std::filesystem::path& path) {
  std::string text = path.string();
  if (text.size() >= kLongPathLength) text = text.substr(text.size() - kFileTextCapacity);
  return text;
}

void StampDateAndTime() {
  const std::tm local = LocalClock();
  SetupDocument.date = ClockDateText(local);
  SetupDocument.time = ClockTimeText(local);
}

// What a document sets whether or not its file holds the lines.
void ResetBeforeDocumentRead() {
  MechanismOptions.reaction = 0;
  ResetTargetAndStripperToSilicon();
  LineBeamOffsets = BEAM();
  DistributionSizes.simple = kDocumentPointsSimple;
  DistributionSizes.chargeStates = kDocumentPointsChargeStates;
  MechanismOptions.primaryBeamScattering = 0;
  SetupDocument.deltaPeak = 0;
  UserCrossSectionList.Clear();
  UserCrossSectionList.FreeNames();
  SetupIo.userDifferentialCount = 0;
  ResetModelSettingsBeforeDocumentRead();
}

// Walks the blocks after the stripper; a long line shows its progress in a window.
void ReadBlocks(SetupFileReader& in, int packedVersion, bool progressWanted) {
  const std::size_t letters = SetupDocument.blockStructure.size();
  std::unique_ptr<win::Progress> progress;
  ForgetCalculateForNames();
  if (progressWanted && letters >= kProgressMinimumBlocks)
    progress = std::make_unique<win::Progress>("Reading ORSO++ file", 300, 200);  // right of the middle
  int k = 0;
  for (BLOCK* block = BlockLine.stripper ? BlockLine.stripper->GetNext() : nullptr; block;
       block = block->GetNext(), ++k) {
    if (progress) {
      progress->SetStatusText("it remains " + std::to_string(static_cast<int>(letters) - k) +
                              " blocks");
      progress->SetPercent((k + 1) * 100 / (static_cast<int>(letters) + 1));
    }
    SectionsGiven given;
    ReadBlockSections(in, *block, nullptr, packedVersion, &given);
    AfterBlockRead(*block, packedVersion);
    // Told with what the block holds once an older file's values are converted.
    SetupSectionList written = BuildBlockSections(*block, nullptr, true);
    TellSettingsNotGiven(written, given, SettingsNotGiven::kNewBlock, packedVersion);
  }
  ResolveCalculateForNames(BlockLine.first, BlockLine.last, nullptr);
}

// The settings, then the blocks after the stripper made again from the file. The line is not
// whole until the last block has been read: no window takes or paints a block meanwhile, not
// even under the message of a block's file that cannot be read.
void ReadSettingsAndLine(SetupFileReader& in, int mode, int packedVersion, bool progressWanted) {
  const LineChange change;
  SetupIo.calculationsIndex = -1;
  StartSetupRead(mode);
  if (mode == kSetupModeDocument) {
    // Nothing of the document read before stays: what this file does not give is a new
    // document's value.
    TakeNewDocumentValues();
    ResetBeforeDocumentRead();
  }
  // With the checks on, a document that names no configuration or option file leaves "???",
  // which the document commands read as "none named".
  if (MechanismOptions.checkConfigurationFiles) SetupDocument.configuration = "???";
  if (MechanismOptions.checkOptionFiles && mode == kSetupModeDocument) {
    SetupDocument.optionsFile = "???";
  }
  LineInitialBeam.ResetShapes();
  // A file without gates must not leave them naming the blocks of the file read before.
  for (o_gate& gate : MCGates) gate.parameter.references = {};
  const int secondaryPoints = DistributionSizes.secondaryReactions;

  SetupSectionList list = BuildSectionTable(kPurposeDocument);
  SectionsGiven given;
  ReadSections(in, list, packedVersion, &given);
  // A file holds every setting its writer writes: one it does not give is told.
  TellSettingsNotGiven(list, given,
                       mode == kSetupModeDocument && NewDocumentValuesKnown() ? SettingsNotGiven::kNewDocument
                                                                                : SettingsNotGiven::kKept,
                       packedVersion);
  ApplyModelSettingsAfterRead();
  // The secondary-reaction curves are made again, with the file's number of points, at their
  // next use.
  if (DistributionSizes.secondaryReactions != secondaryPoints) ResetSecondaryReactionCurves();
  if (BlockLine.target) BlockLine.target->FindMainIngredient();
  // The regions the document stores were made for its beam and target: from now on they are
  // those of the line, before any window looks at them.
  if (mode == kSetupModeDocument) TakeRegionsForTheBeamRead();

  DeleteBlocksAfterStripper();
  const int points = MechanismOptions.chargeStateOption != 0 ? DistributionSizes.chargeStates
                                                             : DistributionSizes.simple;
  if (points != NP) ChangeDistributionPoints(points);
  CreateBlocksFromStructure(SetupDocument.blockStructure);
  SetupIo.crossSectionsIndex = -1;
  ReadBlocks(in, packedVersion, progressWanted);
}

// The blocks of the structure inserted after the given block and read. Until the last one
// has been read no window takes or paints a block.
void ReadAppendedBlocks(SetupFileReader& in, BLOCK* after, int packedVersion) {
  const LineChange change{LineChange::ArrivalsOnly{}};
  BLOCK* last = InsertBlocksFromStructure(SetupDocument.blockStructure, after);
  if (last == after) return;
  // Sections are numbered from the first appended block, as in the other file, and so are the
  // names of the blocks calculated for.
  BLOCK* first = after ? after->GetNext() : BlockLine.first;
  ForgetCalculateForNames();
  for (BLOCK* block = first; block; block = block->GetNext()) {
    ReadBlockSections(in, *block, first, packedVersion);
    AfterBlockRead(*block, packedVersion);
    if (block == last) break;
  }
  ResolveCalculateForNames(first, last, first);
  MakeAppendedNamesUnique(first, last);
}

}  // namespace

void ResetTargetAndStripperToSilicon() {
  constexpr int kSilicon = 14;
  for (Compound* layer : {static_cast<Compound*>(BlockLine.target),
                          static_cast<Compound*>(BlockLine.stripper)}) {
    if (layer == nullptr) continue;
    layer->ClearExtraIngredients();
    layer->SetIngredientUsed(0, true, true);
    layer->SetIngredientZ(0, kSilicon, true);
    layer->SetIngredientAtoms(0, 1, true);
    layer->SetMainIngredient(0);
    layer->SetThickness(0.0);
  }
}

std::string BuildBlockStructure() {
  std::string letters;
  if (!BlockLine.stripper) return letters;
  for (const BLOCK* block = BlockLine.stripper->GetNext(); block; block = block->GetNext())
    letters += block->GetLetter();
  return letters;
}

void WriteSections(SetupFileWriter& out, SetupSectionList& list, int mode) {
  const bool configuration = mode == kSetupModeConfiguration;
  for (const SetupSection& section : list) {
    if (configuration && section.kind == kSectionDocument) continue;
    out.PrintLine("[" + section.name + "]");
    if (section.name == kCrossSectionsSectionName) WriteCrossSectionRows(out, UserCrossSectionList);
    for (const SetupEntry& entry : section.entries) {
      if (configuration && LeftOutOfConfiguration(section, entry)) continue;
      std::string line;
      const int code = FormatEntry(entry, line);
      if (code == kFormatLine) out.PrintLine(line);
      if (code == kFormatCurvedProfile || code == kFormatCustomShape) out.Print(line);
    }
    out.PrintLine("");
  }
}

namespace {

// The lines of the section entered. The lines below a comment's line that give no key of the
// section are the comment's further lines (IsFurtherCommentLine), as this program and older ones
// wrote a comment of several lines; the empty ones count only between lines of text. Once the
// comment is full (told once), the rest of its lines are passed over.
void ReadEntryLines(SetupFileReader& in, SectionKeys& keys, int packedVersion) {
  const SetupEntry* comment = nullptr;
  bool commentFull = false;
  std::size_t emptyLines = 0;
  std::string line;
  while (NextSectionLine(in, line)) {
    if (comment && IsFurtherCommentLine(keys, line)) {
      if (win::IsBlankLine(line)) {
        ++emptyLines;
      } else {
        commentFull = commentFull || !ContinueComment(*comment, line, emptyLines);
        emptyLines = 0;
      }
      continue;
    }
    const SetupEntry* entry = ReadEntryLine(keys, line, packedVersion);
    comment = entry && TakesBareLines(*entry) ? entry : nullptr;
    commentFull = false;
    emptyLines = 0;
  }
}

// The lines of the list's sections that the file gives, wherever each stands; what they gave goes
// to `given` when it is not null.
void ReadSectionLines(SetupFileReader& in, SetupSectionList& list, int packedVersion, SectionsGiven* given) {
  const bool configuration = SetupIo.mode == kSetupModeConfiguration;
  for (SetupSection& section : list) {
    if (configuration && section.kind == kSectionDocument) continue;
    if (!EnterSection(in, section.name)) continue;
    if (given) given->AddSection(section.name);
    if (section.kind == kSectionCurvedProfile || section.kind == kSectionCustomShape) {
      // The profile's text follows its header; the entry's parser reads what it needs.
      if (!section.entries.empty())
        ParseSetupValue(section.entries.front(), in.RemainingText().c_str(), packedVersion);
      continue;
    }
    if (section.name == kCrossSectionsSectionName) {
      ReadCrossSectionRows(in, UserCrossSectionList);
      continue;
    }
    SectionKeys keys(section, KeyRule::kDocument);
    keys.NoteOwnKeys(in.SectionLinesAhead());
    ReadEntryLines(in, keys, packedVersion);
    keys.TellPlacesGivenAgain();
    if (given) given->Add(keys);
  }
}

}  // namespace

int ReadSections(SetupFileReader& in, SetupSectionList& list, int packedVersion, SectionsGiven* given) {
  ReadSectionLines(in, list, packedVersion, given);
  // A document is read over a new document's values: its refused layer lines leave a new
  // document's layer.
  SettleRefusedEntries(SetupIo.mode == kSetupModeDocument);
  return 1;
}

int WriteSetupFile(const std::filesystem::path& path, int mode) {
  SetupIo.mode = mode;
  SetupIo.access = "Write";
  SaveCrossSectionListBeforeDocument(UserCrossSectionList);
  SetupIo.calculationsIndex = -1;
  SetupDocument.file = PathText(path);
  StampDateAndTime();

  SetupFileWriter out;
  out.Print(std::string(kSetupVersionLine) + "\n\n");
  out.PrintLine(std::string(kBannerStart) + "Main Part" + kBannerEnd);
  SetupDocument.blockStructure = BuildBlockStructure();

  SetupSectionList list = BuildSectionTable(kPurposeDocument);
  WriteSections(out, list, mode);
  SetupIo.crossSectionsIndex = -1;

  for (BLOCK* block = BlockLine.stripper ? BlockLine.stripper->GetNext() : nullptr; block;
       block = block->GetNext()) {
    out.Print(BlockBanner(*block, nullptr));
    SetupSectionList sections = BuildBlockSections(*block, nullptr, true);
    WriteSections(out, sections, mode);
  }
  if (mode == kSetupModeDocument) {
    WriteUserDifferentialSections(out, UserCrossSectionList);
    WriteCalculationsSection(out);
  }
  // Every part, the differential and calculation sections included, reaches the file in one
  // checked save: a failure anywhere leaves the old file as it was.
  return out.Save(path) ? 1 : kSetupWriteFailed;
}

int ReadSetupFile(SetupFileReader& in, int mode, int packedVersion, bool progressWanted) {
  ReadSettingsAndLine(in, mode, packedVersion, progressWanted);
  NotifySetupViews(kNotifyRefreshAll);
  LineInitialBeam.CheckLinks();
  if (!UserCrossSectionList.AttachedInside && UserCrossSectionList.GetFileName())
    UserCrossSectionList.Read();
  MechanismOptions.primaryBeamScattering = 0;
  if (mode == kSetupModeDocument) {
    ReadCalculationsSection(in);
    if (SetupIo.userDifferentialCount > 0)
      ReadUserDifferentialSections(in, UserCrossSectionList, SetupIo.userDifferentialCount);
  }
  // The gates name their blocks; the line they name is complete only now.
  for (o_gate& gate : MCGates) {
    FindMCGateBlock(gate.parameter);
    ValidateMCGate(gate, true);
  }
  TellRefusedValues(in.Name(), mode == kSetupModeDocument);
  NoteSettingsRead();
  return 1;
}

std::optional<std::string> OverlongLineRefusal(SetupFileReader& in, std::size_t blocksAlready) {
  // The "general" section read with a block structure of any length, as the reader finds it.
  std::string letters;
  int line = 0;
  SetupSectionList list = {
      {"general",
       kSectionConfiguration,
       {{"BlockStructure", kSetupText, SetupText{&letters, std::string::npos}, "%s", "", "",
         [&line] { line = SetupIo.lineNumber; }}}}};
  const SetupIoState kept = SetupIo;
  SetupIo.mode = kSetupModeDocument;
  ReadSections(in, list, kSetupVersionPacked);
  SetupIo = kept;
  in.Rewind();
  const std::size_t blocks = (letters == "NULL" ? 0 : letters.size()) + blocksAlready;
  if (blocks <= kBlockStructureCapacity) return std::nullopt;
  win::RefusedValues refused;
  refused.Add(line, "BlockStructure", letters,
              PrintfText("a line of at most %zu blocks, not %zu", kBlockStructureCapacity, blocks));
  return "The line of blocks is longer than the program holds: the file is not read.\n\n" +
         refused.Texts().front();
}

int ReadSetupFromPath(const std::filesystem::path& path) {
  std::optional<SetupFileReader> in = SetupFileReader::Open(path);
  if (!in) return kSetupCannotOpen;
  std::string firstLine;
  in->ReadLine(firstLine);
  const std::optional<FileVersion> version = VersionOfLine(firstLine);
  if (!version || UseOfVersion(*version) != SetupVersionUse::kCurrent) {
    win::MessageBox(nullptr, VersionRefusalText(version), path.string(), win::MB_OK | win::MB_ICONERROR);
    return kSetupNotReadable;
  }
  StartSetupRead(kSetupModeDocument);
  SetupSectionList list = BuildSectionTable(kPurposeReduced);
  ReadSections(*in, list, kSetupVersionPacked);  // no conversions of old files
  TakeRegionsForTheBeamRead();
  TellRefusedValues(in->Name(), false);
  NoteSettingsRead();
  return 1;
}

int ReadAppendBlocks(SetupFileReader& in, BLOCK* after, int packedVersion) {
  // No list has this many sections: neither special section is met.
  constexpr int kNoSpecialSection = 100;
  SetupIo.crossSectionsIndex = kNoSpecialSection;
  SetupIo.calculationsIndex = kNoSpecialSection;
  StartSetupRead(kSetupModeDocument);
  SetupDocument.blockStructure.clear();

  SetupSectionList list = BuildSectionTable(kPurposeConfiguration);
  ReadSections(in, list, packedVersion);
  if (SetupDocument.blockStructure.empty()) {
    TellRefusedValues(in.Name(), false);
    return kSetupNoBlocks;
  }
  ReadAppendedBlocks(in, after, packedVersion);
  NotifySetupViews(kNotifyRefreshAll);
  TellRefusedValues(in.Name(), false);
  return 1;
}
