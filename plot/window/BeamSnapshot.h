#pragma once
// ObmenStruct: the beam at one chosen block, as the transport of a nuclide leaves it there. The
// identification plot's Monte Carlo binds a snapshot to a block and hands it to the transport
// as its plot hook; when the transport has worked the beam through that block, the snapshot
// copies the intensity over momentum, the positions and momentum bounds per momentum point
// and a few widths of the block.

#include <array>
#include <memory>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "transport/TransportHooks.h"

class BLOCK;

class ObmenStruct : public TransportPlotHook {
 public:
  explicit ObmenStruct(const BLOCK* block);

  // 0 when the block is not the bound one (nothing changes); else the copy, and 1.
  int Update(BLOCK* block);
  void AtBlock(BLOCK* block) override { Update(block); }

  // Per momentum point: x = X position [mm] (Y position, lower and upper momentum bound
  // [MeV/c]), value = the intensity.
  std::unique_ptr<distribution2> xByMomentum, yByMomentum, lowByMomentum, highByMomentum;
  std::unique_ptr<distribution> momentumDistribution;  // intensity over momentum
  std::array<double, 2> momentumSpread{};  // the block's spreads above and below [MeV/c]
  std::array<double, 2> deltaX{};          // momentum-dependent X excursions, plus and minus
  std::array<double, 2> deltaY{};
  double widthX = 0, widthY = 0;  // widths of the block's acceptance components [mm]
  const BLOCK* block;
};
