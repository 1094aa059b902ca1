/*
 * Creates the utility's result curves on a common grid and gives access to its folder and current
 * settings file name.
 */
#include "tools/utilities/twinsol/TwinsolState.h"

#include "documents/startup/FileNameTable.h"
#include "physics/FileNameEntries.h"
#include "physics/Paths.h"

TwinsolCurves::TwinsolCurves() { Rebuild(1.0, 4); }

// Replaces the distribution objects, so references obtained earlier through Coordinate end here,
// and old values are lost.
void TwinsolCurves::Rebuild(double length, int n) {
  for (auto& set : sets)
    for (auto& curve : set) curve = std::make_unique<distribution>(0.0, length, n);
  for (auto* curve : {&beta, &time, &BR, &BZ}) *curve = std::make_unique<distribution>(0.0, length, n);
}

std::string TwinsolFolder() {
  std::string folder = "files";
  AppendPath(folder, UserWorkFolder());
  return folder;
}

std::string CurrentTwinsolFile() { return FileNameText(kSlotTwinsolFile); }
void SetCurrentTwinsolFile(const std::string& name) { SetFileNameText(kSlotTwinsolFile, name); }
