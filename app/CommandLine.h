#pragma once
// The program's command line: one optional file to open (its kind by its extension), the
// answers that need no window (--help, --version) and the start that checks an installation
// (--check). Qt takes its own options (-style, -platform, ...) out of the line first; --help and
// --version are looked for before, as Qt would want a display.

#include <string>

struct CommandLine {
  enum class Action { kStart, kHelp, kVersion, kCheck, kMistake };
  Action action = Action::kStart;
  std::string file;     // the file to open; empty: none
  std::string mistake;  // what is wrong with the line (kMistake)
};

// The meaning of the arguments after the program name. --help (-h) and --version win over
// everything else; an unknown option or a second file is a mistake.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The texts of --help and --version.
std::string UsageText();
std::string VersionText();
