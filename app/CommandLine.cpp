#include "app/CommandLine.h"

#include <string_view>

#include "documents/startup/StartFileKinds.h"
#include "documents/startup/WorkFolder.h"

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  bool check = false;
  bool optionsEnded = false;  // after "--" every argument is a file
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!optionsEnded && (argument == "--help" || argument == "-h")) return {CommandLine::Action::kHelp, {}, {}};
    if (!optionsEnded && argument == "--version") return {CommandLine::Action::kVersion, {}, {}};
    if (line.action == CommandLine::Action::kMistake) continue;
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument == "--check") {
      check = true;
    } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
      line.action = CommandLine::Action::kMistake;
      line.mistake = "unknown option '" + std::string(argument) + "'";
    } else if (!line.file.empty()) {
      line.action = CommandLine::Action::kMistake;
      line.mistake = "one file at a time: '" + line.file + "' and '" + std::string(argument) + "'";
    } else {
      line.file = argument;
    }
  }
  if (line.action != CommandLine::Action::kMistake && check) line.action = CommandLine::Action::kCheck;
  return line;
}

std::string UsageText() {
  std::string text =
      "Usage: orso [FILE]\n"
      "       orso --check [FILE]\n"
      "\n"
      "ORSO++ plans experiments with beams of radioactive nuclei made in flight.\n"
      "\n"
      "FILE is opened by its extension:\n";
  for (const StartFileKind& kind : StartFileKinds()) {
    std::string pattern = std::string("  *.") + kind.extension;
    pattern.resize(13, ' ');
    text += pattern + kind.description + "\n";
  }
  text +=
      "Any other file, or none, starts with the default option file and configuration.\n"
      "\n"
      "Options:\n"
      "  -h, --help      show this text and quit\n"
      "  --version       show the version and quit\n"
      "  --check [FILE]  check the installation: start, open FILE (the installation's example\n"
      "                  set-up when none is given), print the folders found and what was opened,\n"
      "                  and quit; messages go to the standard error. Exit status 0 when FILE\n"
      "                  opened without an error message.\n"
      "Qt's own options (-style, -platform, ...) are accepted as well.\n";
  return text;
}

std::string VersionText() { return "ORSO++ " + ProgramVersionText() + "\n"; }
