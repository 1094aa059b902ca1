#include "documents/setup/SetupIo.h"

#include <algorithm>

#include "documents/setup/NewDocumentValues.h"
#include "platform/win/FileLines.h"
#include "platform/win/MessageBox.h"

SetupIoState SetupIo;

void ResetSetupIo() { SetupIo = {}; }

void StartSetupRead(int mode) {
  SetupIo.mode = mode;
  SetupIo.access = "Read";
  SetupIo.lineNumber = 0;
  SetupIo.refused.Clear();
  SetupIo.linesNotRead.Clear();
  SetupIo.valuesReplaced.Clear();
  SetupIo.notGiven.Clear();
  SetupIo.keysReadAs.Clear();
  SetupIo.namesGivenTwice.Clear();
  SetupIo.refusedEntries.clear();
  SetupIo.refusedLayers.clear();
  SetupIo.backwardThickness.reset();
  SetupIo.reverseModeGiven = false;
}

void RefuseSetupValue(std::string_view key, std::string_view value, std::string_view expected,
                      std::string_view fault) {
  RefuseSetupValueOfLine(SetupIo.lineNumber, key, value, expected, fault);
}

void RefuseSetupValueOfLine(int lineNumber, std::string_view key, std::string_view value,
                            std::string_view expected, std::string_view fault) {
  // The blanks that pad a value to its unit or comment column are not the value's: quoted, a run
  // of them is one blank ("140,5 MeV/u").
  std::string quoted;
  for (const char c : value.substr(0, value.find_last_not_of(" \t\r") + 1))
    if (!(c == ' ' && !quoted.empty() && quoted.back() == ' ')) quoted += c;
  // A key of the program's is at most 24 characters; one the file gives (a line without "=") is
  // quoted as far as a message reads.
  SetupIo.refused.Add(lineNumber, win::ShownInMessage(key), quoted, expected, fault);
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
  SetupIo.toldOfLastRead = refused.Count() + SetupIo.linesNotRead.Count() + SetupIo.valuesReplaced.Count() +
                           SetupIo.keysReadAs.Count() + SetupIo.notGiven.Count();
  std::string message;
  const auto append = [&message](std::string_view heading, const win::MessageList& list) {
    if (!list.Empty()) message += (message.empty() ? "" : "\n\n") + list.Text(heading);
  };
  append(document && NewDocumentValuesKnown()
             ? "These values of the file were refused; the settings they name hold the values of a new document, as "
               "told after each. The document counts as changed:"
             : "These values of the file were refused; the settings they name keep their values, as told after each:",
         refused.List());
  const bool changeTold = !message.empty() || !document;
  append(kLinesNotReadHeading, SetupIo.linesNotRead);
  append(kValuesReplacedHeading, SetupIo.valuesReplaced);
  append(kKeysReadAsHeading, SetupIo.keysReadAs);
  append(kSettingsNotGivenHeading, SetupIo.notGiven);
  if (!changeTold && !message.empty()) message += "\n\nThe document counts as changed.";
  // Names given twice are read as they stand: the document written again is the same.
  append(kNamesGivenTwiceHeading, SetupIo.namesGivenTwice);
  SetupIo.refused.Clear();
  SetupIo.linesNotRead.Clear();
  SetupIo.valuesReplaced.Clear();
  SetupIo.keysReadAs.Clear();
  SetupIo.notGiven.Clear();
  SetupIo.namesGivenTwice.Clear();
  if (!message.empty()) win::MessageBox(nullptr, message, file, win::MB_OK | win::MB_ICONWARNING);
}
