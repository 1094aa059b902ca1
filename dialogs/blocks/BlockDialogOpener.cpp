#include "dialogs/blocks/BlockDialogOpener.h"

#include <map>

#include "platform/owl/Window.h"
#include "separator/Block.h"

namespace {

struct Registry {
  std::map<int, BlockDialogRunner> blocks;
  std::map<SharedBlockDialog, BlockDialogRunner> shared;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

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

int ReportNotAvailable(TWindow* parent, const std::string& what) {
  win::MessageBox(parent ? parent->GetHandle() : nullptr,
                  "The editor of the " + what + " is not available in this version yet.", "Attention!",
                  win::MB_OK | win::MB_ICONINFORMATION);
  return win::IDCANCEL;
}

}  // namespace

void RegisterBlockDialog(int typeCode, BlockDialogRunner runner) { TheRegistry().blocks[typeCode] = std::move(runner); }

void RegisterSharedBlockDialog(SharedBlockDialog role, BlockDialogRunner runner) {
  TheRegistry().shared[role] = std::move(runner);
}

bool IsBlockDialogRegistered(int typeCode) { return TheRegistry().blocks.contains(typeCode); }

bool IsSharedBlockDialogRegistered(SharedBlockDialog role) { return TheRegistry().shared.contains(role); }

int OpenBlockDialog(const BlockDialogRequest& request) {
  if (!request.block) return win::IDCANCEL;
  const auto it = TheRegistry().blocks.find(request.block->GetType());
  if (it == TheRegistry().blocks.end())
    return ReportNotAvailable(request.parent, std::string("block \"") + request.block->GetLongTypeName() + "\"");
  return it->second(request);
}

int OpenSharedBlockDialog(SharedBlockDialog role, const BlockDialogRequest& request) {
  const auto it = TheRegistry().shared.find(role);
  if (it == TheRegistry().shared.end()) return ReportNotAvailable(request.parent, RoleName(role));
  return it->second(request);
}

void ClearBlockDialogRegistry() {
  TheRegistry().blocks.clear();
  TheRegistry().shared.clear();
}
