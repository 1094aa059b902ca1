#include "documents/setup/NewDocumentValues.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "documents/setup/FileVersion.h"
#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupLine.h"
#include "documents/setup/SetupValues.h"
#include "physics/Compound.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "platform/win/NumberField.h"

namespace {

// The value texts of a new document by section, key and the key's occurrence in its section
// (the five "Target contents" entries share their key).
std::map<std::string, std::string>& SavedTexts() {
  static std::map<std::string, std::string> texts;
  return texts;
}

// Calls f(entry, place) for every entry of the list, place naming it within the sections.
template <class F>
void ForEachEntry(SetupSectionList& list, F f) {
  for (SetupSection& section : list) {
    std::map<std::string, int> occurrences;
    for (SetupEntry& entry : section.entries)
      f(entry, section.name + "\n" + entry.key + "\n" + std::to_string(occurrences[entry.key]++));
  }
}

// Parses values of the program's own writing, which are not the file's: nothing is refused or
// told, and the reader's state stays.
class QuietParse {
 public:
  QuietParse() : kept_(SetupIo) {}
  ~QuietParse() {
    SetupIo.refused = std::move(kept_.refused);
    SetupIo.refusedEntries = std::move(kept_.refusedEntries);
    SetupIo.refusedLayers = std::move(kept_.refusedLayers);
    SetupIo.entryKey = std::move(kept_.entryKey);
    SetupIo.entryUnit = std::move(kept_.entryUnit);
    SetupIo.lineNumber = kept_.lineNumber;
  }
  QuietParse(const QuietParse&) = delete;
  QuietParse& operator=(const QuietParse&) = delete;

  static void Parse(SetupEntry& entry, const std::string& text) {
    ParseEntryValue(entry, text, kSetupVersionPacked);
  }

 private:
  SetupIoState kept_;
};

const std::string* SavedText(const std::string& place) {
  const auto found = SavedTexts().find(place);
  return found == SavedTexts().end() ? nullptr : &found->second;
}

// The layer becomes that of a new document: its elements, thickness and the rest of its lines.
// Returns what it is now in the entries' words; nothing when no new document's value names it.
std::optional<std::string> TakeNewDocumentLayer(Compound& layer) {
  SetupSectionList list = BuildSectionTable(kPurposeDocument);
  std::vector<std::pair<SetupEntry*, const std::string*>> lines;
  ForEachEntry(list, [&](SetupEntry& entry, const std::string& place) {
    Compound* const* bound = std::get_if<Compound*>(&entry.target);
    if (bound && *bound == &layer)
      if (const std::string* text = SavedText(place)) lines.emplace_back(&entry, text);
  });
  if (lines.empty()) return std::nullopt;
  std::string description;
  const QuietParse quiet;
  layer.ClearExtraIngredients();
  for (const auto& [entry, text] : lines) {
    QuietParse::Parse(*entry, *text);
    const std::optional<std::string> now = EntryValueNow(*entry);
    if (now && (entry->type == kSetupIngredient || entry->type == kSetupThickness))
      description += (description.empty() ? "" : "; ") + entry->key + " = " + *now;
  }
  return "the layer of a new document (" + description + ")";
}

}  // namespace

void CaptureNewDocumentValues() {
  SavedTexts().clear();
  SetupSectionList list = BuildSectionTable(kPurposeDocument);
  ForEachEntry(list, [](const SetupEntry& entry, const std::string& place) {
    // A unit the value writes of its own (the intensity's) belongs to the value read back.
    if (const std::optional<SetupValueText> text = FormatSetupValue(entry))
      SavedTexts()[place] = text->value + (text->unit ? " " + *text->unit : std::string());
  });
}

void ForgetNewDocumentValues() { SavedTexts().clear(); }

bool NewDocumentValuesKnown() { return !SavedTexts().empty(); }

void TakeNewDocumentValues() {
  if (!NewDocumentValuesKnown()) return;
  SetupSectionList list = BuildSectionTable(kPurposeDocument);
  const QuietParse quiet;
  ForEachEntry(list, [](SetupEntry& entry, const std::string& place) {
    if (const std::string* text = SavedText(place)) QuietParse::Parse(entry, *text);
  });
}

std::optional<std::string> EntryValueNow(const SetupEntry& entry) {
  const std::optional<SetupValueText> text = FormatSetupValue(entry);
  if (!text) return std::nullopt;
  const std::string value(win::TrimmedField(text->value));
  const std::string unit(win::TrimmedField(text->unit.value_or(entry.unit)));
  return unit.empty() ? value : value + " " + unit;
}

bool BecomesNewDocumentLayer(const Compound* layer) {
  const std::vector<Compound*>& refused = SetupIo.refusedLayers;
  const bool globalLayer = layer == BlockLine.target || layer == BlockLine.stripper;
  return globalLayer && SetupIo.mode == kSetupModeDocument && NewDocumentValuesKnown() &&
         std::find(refused.begin(), refused.end(), layer) != refused.end();
}

void SettleRefusedEntries(bool withLayers) {
  // Taken out first: the layers' lines are parsed again meanwhile.
  const std::vector<Compound*> layers = std::exchange(SetupIo.refusedLayers, {});
  const std::vector<RefusedEntry> entries = std::exchange(SetupIo.refusedEntries, {});
  std::map<const Compound*, std::string> layersNow;
  if (withLayers) {
    for (Compound* layer : layers)
      if (const std::optional<std::string> now = TakeNewDocumentLayer(*layer)) layersNow[layer] = *now;
  }
  for (const RefusedEntry& refused : entries) {
    Compound* const* layer = std::get_if<Compound*>(&refused.entry->target);
    const auto layerNow = layer ? layersNow.find(*layer) : layersNow.end();
    const std::optional<std::string> now =
        layerNow != layersNow.end() ? layerNow->second : EntryValueNow(*refused.entry);
    if (now) SetupIo.refused.Annotate(refused.refusal, ": now " + *now);
  }
}
