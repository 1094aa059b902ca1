#include "documents/setup/SetupIo.h"

#include <algorithm>

#include "documents/setup/NewDocumentValues.h"
#include "platform/win/MessageBox.h"

namespace {

// A damaged file may give thousands of notes: the message lists the first ones.
constexpr std::size_t kListedNotes = 20;

// The heading, then the texts listed and the count of those that are not.
std::string ListedTexts(std::string_view heading, const std::vector<std::string>& texts, std::size_t count) {
  std::string message = std::string(heading) + "\n";
  for (const std::string& text : texts) message += "\n" + text;
  if (count > texts.size()) message += "\n... and " + std::to_string(count - texts.size()) + " more";
  return message;
}

}  // namespace

SetupIoState SetupIo;

void SetupFileNotes::Add(std::string text) {
  if (count_++ < kListedNotes) texts_.push_back(std::move(text));
}

void ResetSetupIo() { SetupIo = {}; }

void StartSetupRead(int mode) {
  SetupIo.mode = mode;
  SetupIo.access = "Read";
  SetupIo.lineNumber = 0;
  SetupIo.refused.Clear();
  SetupIo.linesNotRead.Clear();
  SetupIo.notGiven.Clear();
  SetupIo.keysReadAs.Clear();
  SetupIo.refusedEntries.clear();
  SetupIo.refusedLayers.clear();
}

void RefuseSetupValue(std::string_view key, std::string_view value, std::string_view expected,
                      std::string_view fault) {
  // The blanks that pad a value to its unit or comment column are not the value's: quoted, a run
  // of them is one blank ("140,5 MeV/u").
  std::string quoted;
  for (const char c : value.substr(0, value.find_last_not_of(" \t\r") + 1))
    if (!(c == ' ' && !quoted.empty() && quoted.back() == ' ')) quoted += c;
  SetupIo.refused.Add(SetupIo.lineNumber, key, quoted, expected, fault);
}

void NoteRefusedEntry(const SetupEntry& entry, std::size_t refusal) {
  // Only the values the message lists are told with their settings: a damaged file may refuse
  // millions.
  if (refusal < SetupIo.refused.Texts().size()) SetupIo.refusedEntries.push_back({&entry, refusal});
  Compound* const* layer = std::get_if<Compound*>(&entry.target);
  if (layer && *layer &&
      std::find(SetupIo.refusedLayers.begin(), SetupIo.refusedLayers.end(), *layer) == SetupIo.refusedLayers.end())
    SetupIo.refusedLayers.push_back(*layer);
}

void TellRefusedValues(const std::string& file, bool document) {
  const win::RefusedValues& refused = SetupIo.refused;
  SetupIo.toldOfLastRead =
      refused.Count() + SetupIo.linesNotRead.Count() + SetupIo.keysReadAs.Count() + SetupIo.notGiven.Count();
  std::string message;
  const auto append = [&message](std::string_view heading, const std::vector<std::string>& texts, std::size_t count) {
    if (count > 0) message += (message.empty() ? "" : "\n\n") + ListedTexts(heading, texts, count);
  };
  append(document && NewDocumentValuesKnown()
             ? "These values of the file were refused; the settings they name hold the values of a new document, as "
               "told after each. The document counts as changed:"
             : "These values of the file were refused; the settings they name keep their values, as told after each:",
         refused.Texts(), refused.Count());
  const bool changeTold = !message.empty() || !document;
  append(kLinesNotReadHeading, SetupIo.linesNotRead.Texts(), SetupIo.linesNotRead.Count());
  append(kKeysReadAsHeading, SetupIo.keysReadAs.Texts(), SetupIo.keysReadAs.Count());
  append(kSettingsNotGivenHeading, SetupIo.notGiven.Texts(), SetupIo.notGiven.Count());
  if (!changeTold && !message.empty()) message += "\n\nThe document counts as changed.";
  SetupIo.refused.Clear();
  SetupIo.linesNotRead.Clear();
  SetupIo.keysReadAs.Clear();
  SetupIo.notGiven.Clear();
  if (!message.empty()) win::MessageBox(nullptr, message, file, win::MB_OK | win::MB_ICONWARNING);
}
