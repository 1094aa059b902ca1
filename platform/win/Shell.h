#pragma once
// Starting documents, web pages and outside programs. Nothing goes through a shell:
// the program and each argument are passed as a list, so no text of a file name or
// setting can change what is run.

#include <filesystem>
#include <string>
#include <vector>

namespace win {

// Opens a document, folder or web address with the desktop's default application.
// Returns false when no opener could be started.
bool OpenDocument(const std::string& documentOrAddress);

// Starts program with the arguments in workingFolder (empty: the current folder) and
// returns at once. Returns false when the program could not be started.
bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& workingFolder = {});

// What a program run to its end gave.
struct ProgramRun {
  bool started = false;  // false: the program could not be started (nothing else is set)
  int exitCode = -1;     // its exit status; -1 when a signal ended it
  std::string output;    // what it wrote on its standard output and error, in the order written
};

// Runs program with the arguments in workingFolder (empty: the current folder) and waits for
// its end; its standard input is empty. For short conversions, not for programs that wait
// for a person.
ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder = {});

// The program file of that name in the first folder of PATH that holds an executable file of
// that name ("f2c" gives "/usr/bin/f2c"); empty when none does. Empty entries of PATH count
// for no folder.
std::filesystem::path FindProgramOnPath(const std::string& name);

}  // namespace win
