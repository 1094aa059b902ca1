#include "models/ManagementAbrationAblation.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

#include "distributions/distribution2.h"
#include "models/AbraAbla.h"
#include "models/AbrasionAblationReports.h"
#include "models/CrossSectionsFolder.h"
#include "models/DecayChannels.h"
#include "models/InitialSetFile.h"
#include "models/NuclideCodeTables.h"
#include "models/ProductionTarget.h"
#include "physics/Compound.h"
#include "physics/EscapeKeyCheck.h"
#include "platform/win/Progress.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr const char* kProgressTitles[] = {"Abrasion-Ablation", "Fusion->Residual",
                                           "AA - one nucleus", "File with initial settings"};
// The progress window moves only in steps larger than this [%].
constexpr int kProgressStep = 7;
// The status text is refreshed when its counter exceeds this (FAST runs: the second value).
constexpr int kStatusInterval = 50;
constexpr int kFastStatusInterval = 150;
// A FAST run ends after more than this many consecutive nodes without residue.
constexpr int kFastEmptyNodes = 100;

int KeyOf(int Z, int N) { return Z * 1000 + N; }

bool IsListed(int Z, int N) { return GetIsoTableCodeZN(Z, N) >= 1; }

// An unlisted nucleus may be followed: "TakeAccountUnstable" set, and manual mode or a mass
// below "Auto_A_Bound" in automatic mode.
bool UnlistedAllowed(int Z, int N) {
  const EvaporationSettingsRecord& settings = EvaporationSettings;
  if (settings.takeAccountUnstable == 0) return false;
  return settings.modeManual == 1 || Z + N < settings.autoABound;
}

// An unlisted nucleus whose element has listed isotopes at its N or above must lie next to a
// listed nucleus (Z - 3 .. Z, N - 3 .. N + 1); one beyond every listed isotope may stand alone.
bool NextToTheListedNuclei(int Z, int N) {
  bool listedBeyond = false;
  for (int n = N; n < kCodeTableMaxN && !listedBeyond; ++n) listedBeyond = IsListed(Z, n);
  if (!listedBeyond) return true;
  for (int z = std::max(Z - 3, 0); z <= Z; ++z)
    for (int n = std::max(N - 3, 0); n <= N + 1; ++n)
      if (IsListed(z, n)) return true;
  return false;
}

}  // namespace

// A progress window only with an owner window.
class ManagementAbrationAblation::RunProgress {
 public:
  RunProgress(win::HWND owner, int runMode) {
    if (!owner) return;
    progress_.emplace(kProgressTitles[std::clamp(runMode, 0, 3)]);
    progress_->SetStatusText("Initialization");
  }
  // Shows percent when it moved more than the progress step.
  void Show(int percent) {
    if (!progress_ || percent - shown_ <= kProgressStep) return;
    shown_ = percent;
    progress_->SetPercent(percent);
  }
  void Restart() {
    shown_ = 0;
    if (progress_) {
      progress_->SetStatusText("");
      progress_->SetPercent(0);
    }
  }
  void Status(const std::string& text) {
    if (progress_) progress_->SetStatusText(text);
  }

 private:
  std::optional<win::Progress> progress_;
  int shown_ = 0;
};

ManagementAbrationAblation::ManagementAbrationAblation(const Celement& emitter,
                                                       const AbrasionAblationRunArguments& a)
    : CascadeRun(a.runMode, a.shapeCode, a.runMode == kRunPrefragments ? 0 : a.angularMomentum),
      owner_(a.owner),
      emitter_(emitter),
      lowestZ_(std::min(a.lowestZ, emitter.GetZ())),
      lowestKey_(a.lowestKey),
      dropProcessed_(a.dropProcessed) {
  int targetA = 0;
  int targetZ = 0;
  if (const Compound* target = ProductionTargetMaterial()) {
    targetZ = target->GetIngredientZ(0);
    targetA = targetZ + target->GetIngredientN(0);
  }
  if (a.inspected) {
    inspected_ = *a.inspected;
    inspectedKey = KeyOf(a.inspected->GetZ(), a.inspected->GetN());
  }

  MakeFirstNodes(a);

  // Report names are strings of any length: a long work-folder path is neither cut nor
  // overflows.
  const std::string folder = CrossSectionsFolder();
  const bool on[kAbrasionAblationReports] = {a.reportCrossSections, a.reportBalance,
                                             a.reportFission};
  const std::string* given[kAbrasionAblationReports] = {&a.crossSectionsReportName,
                                                        &a.balanceReportName, &a.fissionReportName};
  std::string paths[kAbrasionAblationReports];
  for (int report = 0; report < kAbrasionAblationReports; ++report) {
    if (!on[report]) continue;
    paths[report] = given[report]->empty()
                        ? DefaultReportPath(folder, report, runMode, emitter_, targetA, targetZ)
                        : *given[report];
  }
  reports_ = std::make_unique<AbrasionAblationReports>(
      paths, EvaporationSettings.fullCrossSectionFile != 0);

  RunProgress progress(owner_, runMode);
  CountAndEnterNuclei(progress);

  if (runMode == kRunFusion && a.initialCrossSection == kInitialStateFromFusion &&
      FirstInitialCrossSection() == 1) {
    win::MessageBox(owner_,
                    "Initial Fusion CS is equal to 0.\nThe code is using CS = 1 mb.\nCheck the "
                    "primary beam energy!",
                    "Attention!", win::MB_OK | win::MB_ICONINFORMATION);
  }
  progress.Restart();
  ProcessNodes(progress);
  reports_->Close(*this);
}

ManagementAbrationAblation::~ManagementAbrationAblation() = default;

// --- The list

AbraAbla* ManagementAbrationAblation::Register(std::unique_ptr<AbraAbla> node) {
  const int key = node->key;
  AbraAbla* added = AddNode(std::move(node));
  const auto previous = positionOfKey_.find(key);
  if (previous != positionOfKey_.end()) keyAtPosition_.erase(previous->second);
  positionOfKey_[key] = nextPosition_;
  keyAtPosition_[nextPosition_++] = key;
  ++nodesAdded_;
  return added;
}

void ManagementAbrationAblation::MakeFirstNodes(const AbrasionAblationRunArguments& a) {
  const int Z = emitter_.GetZ();
  const int N = emitter_.GetN();
  switch (runMode) {
    case kRunPrefragments:
      Register(std::make_unique<AbraAbla>(*this, Z, N - 1, 0, 0, 0, 0, -1));
      AddPrefragment(Z - 1, N, 0, 0, 0, -1);
      break;
    case kRunFusion:
      Register(std::make_unique<AbraAbla>(*this, Z, N, angularMomentum, a.excitationLow,
                                          a.excitationHigh, a.initialCrossSection, -1));
      CutSmallContributions(a.initialCrossSection);
      break;
    case kRunOneNucleus:
      Register(std::make_unique<AbraAbla>(*this, Z, N, angularMomentum, 0, 0, 0, -1));
      break;
    case kRunInitialSet:
      ReadInitialSet();
      break;
    default:
      break;
  }
}

void ManagementAbrationAblation::ReadInitialSet() {
  int largestZ = 0;
  int largestN = 0;
  for (const InitialSetRow& row : ReadInitialSetFile(InitialSetFilePath())) {
    // A nucleus in several rows starts from the sum of their initial states.
    const auto earlier = nodes_.find(KeyOf(row.Z, row.N));
    if (earlier != nodes_.end())
      earlier->second->AddGivenInitialState(row.lower, row.upper, row.crossSection, row.shapeCode);
    else
      AddPrefragment(row.Z, row.N, row.lower, row.upper, row.crossSection, row.shapeCode);
    largestZ = std::max(largestZ, row.Z);
    largestN = std::max(largestN, row.N);
  }
  if (largestZ > 0) {
    emitter_.Set(largestZ, largestN, largestZ);
    lowestZ_ = std::min(lowestZ_, largestZ);
  }
}

AbraAbla* ManagementAbrationAblation::AddPrefragment(int Z, int N, double low, double high,
                                                     double crossSection, int shape) {
  if (Z < 1 || N < 0) return nullptr;
  const bool listed = IsListed(Z, N);
  if (!listed && (!UnlistedAllowed(Z, N) || !NextToTheListedNuclei(Z, N))) return nullptr;
  AbraAbla* node = Register(
      std::make_unique<AbraAbla>(*this, Z, N, angularMomentum, low, high, crossSection, shape));
  node->unlisted = !listed;
  return node;
}

void ManagementAbrationAblation::RemovePrefragment(AbraAbla* node) {
  if (!node) return;
  const int key = node->key;
  if (current_ == node) current_ = nullptr;
  if (cursor_ == node) cursor_ = nullptr;
  const auto position = positionOfKey_.find(key);
  if (position != positionOfKey_.end()) {
    keyAtPosition_.erase(position->second);
    positionOfKey_.erase(position);
  }
  nodes_.erase(key);
}

AbraAbla* ManagementAbrationAblation::FindFragment(int Z, int N, bool add) {
  if (Z < 0 || N < 0) return nullptr;
  const auto found = nodes_.find(KeyOf(Z, N));
  if (found != nodes_.end()) return cursor_ = found->second.get();
  if (!add) return nullptr;
  AbraAbla* added = AddPrefragment(Z, N, 0, 0, 0, -1);
  if (added) cursor_ = added;
  return added;
}

AbraAbla* ManagementAbrationAblation::First() {
  cursor_ = keyAtPosition_.empty() ? nullptr : nodes_.at(keyAtPosition_.begin()->second).get();
  return cursor_;
}

AbraAbla* ManagementAbrationAblation::Next() {
  if (!cursor_) return nullptr;
  const auto next = keyAtPosition_.upper_bound(positionOfKey_.at(cursor_->key));
  cursor_ = next == keyAtPosition_.end() ? nullptr : nodes_.at(next->second).get();
  return cursor_;
}

double ManagementAbrationAblation::FirstInitialCrossSection() const {
  if (keyAtPosition_.empty()) return 0;
  return nodes_.at(keyAtPosition_.begin()->second)->initialCrossSection;
}

double ManagementAbrationAblation::ResidueStatistics() {
  meanEvaporatedNucleons_ = meanEvaporatedNeutrons_ = 0;
  AbraAbla* best = nullptr;
  double sum = 0;
  double nucleons = 0;
  double neutrons = 0;
  for (AbraAbla* node = First(); node; node = Next()) {
    const double residual = node->residualCrossSection;
    if (!best || residual > best->residualCrossSection) best = node;
    sum += residual;
    nucleons += (emitter_.GetAInt() - node->GetAInt()) * residual;
    neutrons += (emitter_.GetN() - node->GetN()) * residual;
  }
  cursor_ = best;
  if (runMode == kRunFusion && sum > 0) {
    meanEvaporatedNucleons_ = nucleons / sum;
    meanEvaporatedNeutrons_ = std::min(neutrons / sum, meanEvaporatedNucleons_);
  }
  return best ? best->residualCrossSection : 0;
}

// --- The run

void ManagementAbrationAblation::CountAndEnterNuclei(RunProgress& progress) {
  const int Zemitter = emitter_.GetZ();
  const int Nemitter = emitter_.GetN();
  const int rectangle = (Zemitter - lowestZ_ + 1) * (Nemitter + 1);
  countedNuclei_ = 0;
  for (int Z = Zemitter; Z >= lowestZ_; --Z) {
    for (int N = Nemitter; N >= 1; --N) {
      if (EvaporationSettings.takeAccountUnstable == 0 && !IsListed(Z, N)) continue;
      ++countedNuclei_;
      if (runMode != kRunPrefragments) continue;
      FindFragment(Z, N, true);
      progress.Show(countedNuclei_ * 100 / rectangle);
    }
  }
  countedNuclei_ = std::max(countedNuclei_, 1);
}

AbraAbla* ManagementAbrationAblation::NextToProcessBelow(int& ceiling) {
  // Daughters have smaller keys than their parents, and nodes are added only below the node
  // being processed: every node above the last one taken is processed.
  auto it = nodes_.upper_bound(ceiling);
  while (it != nodes_.begin()) {
    --it;
    if (!it->second->processed) {
      ceiling = it->first;
      return it->second.get();
    }
  }
  return nullptr;
}

void ManagementAbrationAblation::ProcessNodes(RunProgress& progress) {
  const bool fast = runMode == kRunPrefragments && MechanismOptions.fastAbrasionMode != 0;
  const int statusInterval = fast ? kFastStatusInterval : kStatusInterval;
  const int Zemitter = emitter_.GetZ();
  int ceiling = std::numeric_limits<int>::max();
  int processedListed = 0;
  int nodesWithoutResidue = 0;
  int statusCounter = 0;
  while (!nodes_.empty()) {
    AbraAbla* node = NextToProcessBelow(ceiling);
    if (!node) break;
    current_ = node;
    if (node->key < lowestKey_) {
      RemovePrefragment(node);
      break;
    }
    if (node->GetN() < lowestKey_ % 1000) {
      RemovePrefragment(node);
      continue;
    }
    if (owner_ && CheckEscapeKey()) {
      lowestZ_ = node->GetZ() + 1;
      StopRequested = true;
      break;
    }
    if (node->GetZ() < lowestZ_) {
      RemovePrefragment(node);
      break;
    }
    progress.Show(std::max(processedListed * 100 / countedNuclei_,
                           (Zemitter - node->GetZ()) * 100 / (Zemitter - lowestZ_ + 1)));

    node->Deexcite();

    nodesWithoutResidue = node->residualCrossSection > 0 ? 0 : nodesWithoutResidue + 1;
    statusCounter += node->residualCrossSection + node->evaporatedCrossSection > 0 ? 5 : 1;
    if (statusCounter > statusInterval) {
      statusCounter = 0;
      progress.Status("Calculating " + node->GetName(0) + " .....  ESC - abort");
    }
    lostSum_ += node->lostCrossSection;
    initialSum_ += node->initialCrossSection;
    residualSum_ += node->residualCrossSection;
    if (reports_->IsOn(kReportBalance)) {
      for (int channel = 0; channel <= kChannelBreakup; ++channel)
        parentToResidue_[channel] += node->feedingLeftAsResidue[channel];
      initialToResidue_ += node->initialLeftAsResidue;
    }
    reports_->WriteRows(*node);
    if (IsListed(node->GetZ(), node->GetN())) ++processedListed;
    if (dropProcessed_) RemovePrefragment(node);
    ++processedCounter_;
    if (fast && nodesWithoutResidue > kFastEmptyNodes) break;
  }
  progress.Status("");
}

void ManagementAbrationAblation::KeepInspectionCopies(const AbraAbla& node) {
  const auto copy = [](const distribution2* d) {
    return d ? std::make_unique<distribution2>(*d) : nullptr;
  };
  for (int channel = 0; channel < kEvaporationChannelCount; ++channel) {
    const std::size_t slot = static_cast<std::size_t>(channel);
    inspection_[kInspectFeeding * kEvaporationChannelCount + slot] = copy(node.Feeding(channel));
    inspection_[kInspectOwnAxis * kEvaporationChannelCount + slot] = copy(
        channel == kChannelBreakup ? node.BreakupDistribution() : node.OwnAxisChannel(channel));
    inspection_[kInspectDaughterAxis * kEvaporationChannelCount + slot] =
        copy(node.ChannelDistribution(channel));
    inspection_[kInspectParticleEnergy * kEvaporationChannelCount + slot] = copy(node.ParticleEnergyChannel(channel));
  }
  inspectionTotals_[kInspectInitial] = copy(node.Initial());
  inspectionTotals_[kInspectSummed] = copy(node.Summed());
  inspectionTotals_[kInspectSummedBeforeBreakup] = copy(node.SummedBeforeBreakup());
  inspectionTotals_[kInspectResidual] = copy(node.Residual());
  inspectedThreshold_ = node.Threshold(IsChannelOn(kChannelFission));
  inspectedLowestSeparation_ = node.lowestSeparation + 0.0001;
  inspectedFissionBarrier_ = node.separation[kChannelFission];
}

const distribution2* ManagementAbrationAblation::InspectionCopy(int group, int channel) const {
  if (group < 0 || group >= kInspectionGroups || channel < 0 || channel >= kEvaporationChannelCount)
    return nullptr;
  return inspection_[static_cast<std::size_t>(group * kEvaporationChannelCount + channel)].get();
}

const distribution2* ManagementAbrationAblation::InspectionTotal(int total) const {
  if (total < 0 || total >= static_cast<int>(inspectionTotals_.size())) return nullptr;
  return inspectionTotals_[static_cast<std::size_t>(total)].get();
}

const std::string& ManagementAbrationAblation::CrossSectionsReportPath() const {
  return reports_->Path(kReportCrossSections);
}
const std::string& ManagementAbrationAblation::BalanceReportPath() const {
  return reports_->Path(kReportBalance);
}
const std::string& ManagementAbrationAblation::FissionReportPath() const {
  return reports_->Path(kReportFission);
}
