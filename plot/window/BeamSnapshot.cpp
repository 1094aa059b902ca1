#include "plot/window/BeamSnapshot.h"

#include <utility>

#include "separator/Block.h"
#include "transport/TargetComponentSets.h"
#include "transport/distrFour.h"

namespace {

std::unique_ptr<distribution2> MomentumPoints() {
  return std::make_unique<distribution2>(0.0, 1.0, -1);
}

}  // namespace

ObmenStruct::ObmenStruct(const BLOCK* block)
    : xByMomentum(MomentumPoints()),
      yByMomentum(MomentumPoints()),
      lowByMomentum(MomentumPoints()),
      highByMomentum(MomentumPoints()),
      momentumDistribution(std::make_unique<distribution>(0.0, 1.0, -1)),
      block(block) {}

int ObmenStruct::Update(BLOCK* at) {
  if (!at || at != block) return 0;
  distrFour& beam = TargetComponentSet(kFirstTargetSet);
  // The momentum becomes the set's running variable (the transport's set, not only ours).
  beam.SelectComponent(kFourMomentum, true);

  widthX = at->GetComponentX().slit.GetWidth();
  widthY = at->GetComponentY().slit.GetWidth();
  momentumSpread = {at->MeanValues().first, at->MeanValues().second};
  deltaX = at->GetComponentX().spread;
  deltaY = at->GetComponentY().spread;

  const distribution2& intensity = beam.Component(kFourIntensity);
  momentumDistribution->Assign(intensity);
  const std::pair<distribution2*, FourComponent> copies[] = {
      {xByMomentum.get(), kFourX},
      {yByMomentum.get(), kFourY},
      {lowByMomentum.get(), kFourMomentumLow},
      {highByMomentum.get(), kFourMomentumHigh}};
  for (const auto& [copy, component] : copies) {
    copy->Assign(intensity);
    copy->SetAllX(beam.Component(component).GetBins());
  }
  return 1;
}
