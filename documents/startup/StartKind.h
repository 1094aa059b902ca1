#pragma once
// What the program does with the file named on its command line.

#include <string>

enum class StartKind {
  Default = 0,        // no file: default option and configuration files
  SetupDocument = 1,  // "*.zad"
  Configuration = 2,  // "*.lcn"
  RaySections = 3,    // "*.motsec" of the outside ray-tracing program
  RayTrace = 4,       // "*.motrace" of the outside ray-tracing program
  OtherFile = 5,      // any other file: started like Default
};

// The start kind of a command-line argument, by its extension (case-blind); empty: Default.
StartKind StartKindFromArgument(const std::string& argument);
