#include "dialogs/nuclides/CN2reactDlg.h"

#include <algorithm>
#include <array>

#include "separator/ProductionTargets.h"
#include "settings/MechanismOptions.h"

int MonteCarloReaction = -1;

void ResetMonteCarloReaction() { MonteCarloReaction = -1; }

namespace {

constexpr int kIsolMethod = 8;
constexpr int kFirstSecondaryReaction = 9;

constexpr std::array<const char*, 12> kReactionNames = {
    "Projectile Fragmentation",   "Fusion -> Residual",        "Fusion -> Fission",
    "Coulomb fission",            "Abrasion-Fission (Low Ex)", "Abrasion-Fission (Mid Ex)",
    "Abrasion-Fission (High Ex)", "Two body reaction",         "",
    "Secondary Target ~1",        "Secondary Target ~2",       "Secondary Target ~3"};

}  // namespace

std::vector<int> OfferedMonteCarloReactions(int productionTargets) {
  std::vector<int> offered;
  for (int index = 0; index < static_cast<int>(kReactionNames.size()); ++index) {
    if (index == kIsolMethod) continue;
    if (index >= kFirstSecondaryReaction && index - kIsolMethod >= productionTargets) continue;
    offered.push_back(index);
  }
  return offered;
}

TCN2reactDlg::TCN2reactDlg(TWindow* parent, Creglage* nucleus, const std::string& caption, int kind, int* result,
                           int resource)
    : TCN2Dlg(parent, nucleus, caption, kind, result, resource) {
  // In a frame of its own the list is a panel of the dialog, which a narrow (scaled) screen
  // puts under the others.
  (new TGroupBox(this, IDC_REACTION_GROUP, ""))->SetLayoutCell({0, 2, 0});
  reactionList = new TComboBox(this, IDC_REACTION_LIST);
  reactionList->SetLayoutCell({IDC_REACTION_GROUP, 0, 0});
  SetCommandHandler(IDC_REACTION_LIST, [this] { StoreReactionChoice(); });
}

void TCN2reactDlg::SetupWindow() {
  TCN2Dlg::SetupWindow();
  if (MonteCarloReaction == -1) MonteCarloReaction = MechanismOptions.reaction;
  offered_ = OfferedMonteCarloReactions(GetProductionTargetNumber(nullptr));
  reactionList->ClearList();
  for (int index : offered_) reactionList->AddString(kReactionNames[static_cast<std::size_t>(index)]);
  // A reaction the line does not offer (the ISOL method, a secondary target it lacks) selects
  // the first entry.
  const auto position = std::find(offered_.begin(), offered_.end(), MonteCarloReaction);
  reactionList->SetSelIndex(position == offered_.end() ? 0 : static_cast<int>(position - offered_.begin()));
  checksActive = true;
  cellsActive = true;
  StoreReactionChoice();
  CheckNucleus(0);
}

void TCN2reactDlg::StoreReactionChoice() {
  if (!checksActive) return;
  const int position = reactionList->GetSelIndex();
  if (position >= 0 && position < static_cast<int>(offered_.size()))
    MonteCarloReaction = offered_[static_cast<std::size_t>(position)];
}

void TCN2reactDlg::CheckNucleus(int forceReject) {
  if (checksActive) TCN2Dlg::CheckNucleus(forceReject);
}
