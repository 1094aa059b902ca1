/*
 * Keeps the settings of a catcher run together with the excitation function that belongs to them.
 * Copy construction and assignment both end in Assign, which makes its own copy of the function.
 * Loading is a separate step: SetExcitationFileName must have stored a name before
 * ReadExcitationFile can succeed. Setting a name and starting a read both drop the function held
 * so far, so an old table cannot outlive a changed name or a failed read.
 */
#include "montecarlo/catcher/IsolCatcher.h"

#include "distributions/distribution2.h"
#include "models/CrossSectionsFolder.h"
#include "montecarlo/catcher/ExcitationFile.h"

namespace {

Compound DefaultLayer() { return Compound(6, 0.0, kMgCm2AlongBeam); }

}  // namespace

o_isol_catcher::o_isol_catcher()
    : projectile(3, 4, 3, 35.0, 1.0, kIntensityPnA),
      product(2, 4, 2),
      target(4, 2.0, kMillimetre),
      catcher(6, 10.0, kMillimetre),
      emittance(1.0, 5.0, 1.0, 5.0, 0.0, 0.1),
      layers{DefaultLayer(), DefaultLayer(), DefaultLayer(), DefaultLayer(), DefaultLayer(), DefaultLayer()} {}

o_isol_catcher::o_isol_catcher(const o_isol_catcher& source) : o_isol_catcher() { Assign(source); }

o_isol_catcher& o_isol_catcher::operator=(const o_isol_catcher& source) {
  // Assign drops the object's own excitation function before it copies the source's, so assigning
  // an object to itself without this test would lose the function.
  if (this != &source) Assign(source);
  return *this;
}

o_isol_catcher::~o_isol_catcher() = default;

void o_isol_catcher::Assign(const o_isol_catcher& source) {
  sourceTargetDistance = source.sourceTargetDistance;
  targetCatcherDistance = source.targetCatcherDistance;
  targetRadius = source.targetRadius;
  catcherRadius1 = source.catcherRadius1;
  catcherRadius2 = source.catcherRadius2;
  projectile.Assign(source.projectile);
  product.Assign(source.product);
  target = source.target;
  catcher = source.catcher;
  emittance.Assign(source.emittance);
  mode = source.mode;
  plotOption = source.plotOption;
  minimumSize = source.minimumSize;
  reaction = source.reaction;
  crossSectionSource = source.crossSectionSource;
  // Must come before the copy below, because setting the name also drops the function.
  SetExcitationFileName(source.excitationFile_);
  layers = source.layers;
  layerInUse = source.layerInUse;
  if (source.excitation_) {
    excitation_ = std::make_unique<distribution2>(*source.excitation_);
    excitationRows_ = source.excitationRows_;
  }
}

void o_isol_catcher::DropExcitationFunction() {
  excitation_.reset();
  excitationRows_ = 0;
}

int o_isol_catcher::SetExcitationFileName(const std::optional<std::string>& name) {
  DropExcitationFunction();
  excitationFile_ = name;
  return name ? 1 : 0;
}

const std::string& o_isol_catcher::ExcitationFileName() const {
  static const std::string none;
  return excitationFile_ ? *excitationFile_ : none;
}

int o_isol_catcher::ReadExcitationFile(win::RefusedValues* wrongRows) {
  DropExcitationFunction();
  if (!excitationFile_) return kExcitationOpenError;
  const std::string path = CrossSectionsFilePath(*excitationFile_, true);
  const int count = ReadExcitationFilePass(nullptr, 0, path, wrongRows);
  if (count < 0) return count;
  if (count <= 1) return kExcitationWrongRows;
  // The last argument is the highest index, not the number of points: 40 counted rows give indices
  // 0 to 39.
  auto function = std::make_unique<distribution2>(0.0, 1.0, count - 1);
  const int filled = ReadExcitationFilePass(function.get(), 1, path);
  // A different row count in the second pass is a failure too; the partly filled table then goes
  // with the local pointer.
  if (filled != count) return (filled < 0 ? filled : kExcitationWrongRows) + kExcitationFillOffset;
  excitation_ = std::move(function);
  excitationRows_ = count;
  return 1;
}
