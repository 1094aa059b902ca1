/*
 * Keeps one program-wide path, empty until set, behind a getter and setter.
 */
#include "plot/pane/NamedColourFile.h"

namespace {

std::string& Path() {
  static std::string path;
  return path;
}

}  // namespace

const std::string& IsoListDescriptionFile() { return Path(); }

void SetIsoListDescriptionFile(const std::string& path) { Path() = path; }
