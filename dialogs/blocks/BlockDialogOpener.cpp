#include "dialogs/blocks/BlockDialogOpener.h"

#include <array>
#include <map>
#include <memory>

#include "physics/CalculationRun.h"
#include "platform/owl/Window.h"
#include "platform/win/Hook.h"
#include "separator/Block.h"
#include "separator/BlockTypes.h"

namespace {

struct Registry {
  std::map<int, BlockDialogRunner> blocks;
  std::map<SharedBlockDialog, BlockDialogRunner> shared;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

constexpr SharedBlockDialog kSharedBlockDialogs[] = {
    SharedBlockDialog::kAcceptancesAndSlits, SharedBlockDialog::kGeneralBlockSettings,
    SharedBlockDialog::kBlockOpticalMatrix,  SharedBlockDialog::kChannelCalibration,
    SharedBlockDialog::kMultipoles,          SharedBlockDialog::kWienMatrix,
    SharedBlockDialog::kTwinsolUtility};

const char* RoleName(SharedBlockDialog role) {
  switch (role) {
    case SharedBlockDialog::kAcceptancesAndSlits: return "acceptances and slits";
    case SharedBlockDialog::kGeneralBlockSettings: return "general block settings";
    case SharedBlockDialog::kBlockOpticalMatrix: return "block optical matrix";
    case SharedBlockDialog::kChannelCalibration: return "channel calibration";
    case SharedBlockDialog::kMultipoles: return "multipoles";
    case SharedBlockDialog::kWienMatrix: return "Wien filter matrix";
    case SharedBlockDialog::kTwinsolUtility: return "twin-solenoid utility";
  }
  return "";
}

// Without the application nobody registers the editors.
int ReportOnlyInApplication(TWindow* parent, const std::string& what) {
  win::MessageBox(parent ? parent->GetHandle() : nullptr, "The editor of the " + what + " opens only in the application.",
                  "Information", win::MB_OK | win::MB_ICONINFORMATION);
  return win::IDCANCEL;
}

// Listed with the program's hooks: the editor of every block type and every shared role.
std::vector<std::unique_ptr<HookCheck>> MakeRegistryChecks() {
  std::vector<std::unique_ptr<HookCheck>> checks;
  for (int type = 0; type < kBlockTypeCount; ++type)
    checks.push_back(std::make_unique<HookCheck>(std::string("editor of the block \"") + BlockLongTypeName(type) + "\"",
                                                 [type] { return IsBlockDialogRegistered(type); }));
  for (SharedBlockDialog role : kSharedBlockDialogs)
    checks.push_back(std::make_unique<HookCheck>(std::string("editor of the ") + RoleName(role),
                                                 [role] { return IsSharedBlockDialogRegistered(role); }));
  return checks;
}

const std::vector<std::unique_ptr<HookCheck>> registryChecks = MakeRegistryChecks();

}  // namespace

void RegisterBlockDialog(int typeCode, BlockDialogRunner runner) { TheRegistry().blocks[typeCode] = std::move(runner); }

void RegisterSharedBlockDialog(SharedBlockDialog role, BlockDialogRunner runner) {
  TheRegistry().shared[role] = std::move(runner);
}

bool IsBlockDialogRegistered(int typeCode) { return TheRegistry().blocks.contains(typeCode); }

bool IsSharedBlockDialogRegistered(SharedBlockDialog role) { return TheRegistry().shared.contains(role); }

namespace {

// A tile or the scheme clicked while a calculation works on the line: no editor opens (the user
// is told).
bool RefusedDuringCalculation(const BlockDialogRequest& request) {
  return RefuseInsideCalculation(request.parent ? request.parent->GetHandle() : nullptr);
}

}  // namespace

int OpenBlockDialog(const BlockDialogRequest& request) {
  if (!request.block) return win::IDCANCEL;
  if (RefusedDuringCalculation(request)) return win::IDCANCEL;
  const auto it = TheRegistry().blocks.find(request.block->GetType());
  if (it == TheRegistry().blocks.end())
    return ReportOnlyInApplication(request.parent, std::string("block \"") + request.block->GetLongTypeName() + "\"");
  return it->second(request);
}

int OpenSharedBlockDialog(SharedBlockDialog role, const BlockDialogRequest& request) {
  if (RefusedDuringCalculation(request)) return win::IDCANCEL;
  const auto it = TheRegistry().shared.find(role);
  if (it == TheRegistry().shared.end()) return ReportOnlyInApplication(request.parent, RoleName(role));
  return it->second(request);
}

void ClearBlockDialogRegistry() {
  TheRegistry().blocks.clear();
  TheRegistry().shared.clear();
}

bool AcceptancesDialogEdits(const BLOCK& block) {
  const int type = block.GetType();
  return type != kBlockStripper && type != kBlockWedge && type != kBlockRotate;
}
