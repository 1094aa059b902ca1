#include "models/CascadeRun.h"

#include "models/AbraAbla.h"
#include "models/GradedGrid.h"
#include "settings/EvaporationSettings.h"

CascadeRun::CascadeRun(int mode, int shape, int L)
    : runMode(mode), shapeCode(shape), angularMomentum(L) {
  InstallGradedGrid();
}

CascadeRun::~CascadeRun() = default;

AbraAbla* CascadeRun::FindFragment(int Z, int N, bool add) {
  if (Z < 0 || N < 0) return nullptr;
  const auto found = nodes_.find(Z * 1000 + N);
  if (found != nodes_.end()) return found->second.get();
  if (!add) return nullptr;
  return AddNode(std::make_unique<AbraAbla>(*this, Z, N, angularMomentum, 0, 0, 0, -1));
}

AbraAbla* CascadeRun::AddNode(std::unique_ptr<AbraAbla> node) {
  AbraAbla* added = node.get();
  nodes_[added->key] = std::move(node);
  return added;
}

AbraAbla* CascadeRun::NextToProcess() {
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
    if (!it->second->processed) return it->second.get();
  return nullptr;
}

void CascadeRun::ProcessAll() {
  // Daughters always have smaller keys than their parents: one walk downwards suffices.
  auto it = nodes_.end();
  while (it != nodes_.begin()) {
    --it;
    const int key = it->first;
    if (!it->second->processed) it->second->Deexcite();
    it = nodes_.lower_bound(key);
  }
}

const AbraAbla* CascadeRun::Node(int Z, int N) const {
  const auto found = nodes_.find(Z * 1000 + N);
  return found != nodes_.end() ? found->second.get() : nullptr;
}

double CascadeRun::FragmentCrossSection(int A, int Z) const {
  const AbraAbla* node = Node(Z, A - Z);
  return node ? node->residualCrossSection : 0;
}

void CascadeRun::CutSmallContributions(double initialCrossSection) {
  if (EvaporationSettings.pointCount >= 9 || !(initialCrossSection > 0)) return;
  smallContributionCut = true;
  cutThreshold = 0.01 * initialCrossSection;
}
