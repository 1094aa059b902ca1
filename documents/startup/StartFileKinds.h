#pragma once
// The kinds of file the command line opens: the extension (lower case, without the dot), the
// start kind and what the start does with such a file, in the words of the usage text.

#include <vector>

#include "documents/startup/StartKind.h"

struct StartFileKind {
  const char* extension;
  StartKind kind;
  const char* description;
};

const std::vector<StartFileKind>& StartFileKinds();
