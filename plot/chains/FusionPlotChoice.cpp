#include "plot/chains/FusionPlotChoice.h"

#include <filesystem>

#include "models/ProductionTarget.h"
#include "physics/Compound.h"
#include "physics/Globals.h"

FusionPlotMemoryRecord FusionPlotMemory;
int ShowFissionBreakupFlag = 0;
int ExcitationPointCount = 0;
int FusionOneBarnOption = 1;

void ResetFusionPlotMemory() {
  FusionPlotMemory = {};
  ShowFissionBreakupFlag = 0;
  ExcitationPointCount = 0;
  FusionOneBarnOption = 1;
}

std::string ExcitationFunctionFileName(const std::string& projectile, int targetA, const std::string& targetMaterial,
                                       bool fusionFission, const std::string& residue) {
  return projectile + "_" + std::to_string(targetA) + targetMaterial + "_" + (fusionFission ? "FF" : "FR") + "_" +
         residue + ".lexf";
}

std::string CurrentExcitationFunctionFileName(bool fusionFission, const std::string& residue) {
  const Compound* target = ProductionTargetMaterial();
  const int targetA = target ? target->GetIngredient(0).GetAInt() : 0;
  const std::string material = target ? target->GetName(0) : "";
  return ExcitationFunctionFileName(GlobalProjectile.GetName(0), targetA, material, fusionFission, residue);
}

std::string PathRelativeToFolder(const std::string& path, const std::string& folder) {
  namespace fs = std::filesystem;
  if (folder.empty()) return path;
  const fs::path relative = fs::path(path).lexically_normal().lexically_relative(fs::path(folder).lexically_normal());
  if (relative.empty() || *relative.begin() == "..") return path;
  return relative.generic_string();
}
