#pragma once
// The envelope plot: the spatial, angular, momentum and energy envelopes (half-maximum edges
// and mean) of one nucleus at every block of the line, recorded while the nucleus is
// transported, and drawn against the position along the line with each block shifted by
// 2 mm per earlier block.

#include <array>
#include <map>
#include <string>

#include "commands/core/OpticsPlots.h"
#include "transport/TransportHooks.h"

class Ccalc;

// Lower edge, mean, upper edge.
using EnvelopeTriple = std::array<double, 3>;

struct BlockEnvelope {
  std::array<EnvelopeTriple, 2> spaceBefore{}, spaceAfter{};  // per plane [mm]
  std::array<EnvelopeTriple, 2> angleIn{}, angleOut{};        // per plane [mrad]
  EnvelopeTriple momentumBefore{}, momentumAfter{};           // [MeV/c]
  EnvelopeTriple energyBefore{}, energyAfter{};               // [MeV/u]
};

// Records the envelopes at each block while installed (SetEnvelopeRecorder); the angle at a
// block's entrance is the one the previous block recorded at its exit.
class EnvelopeRecording : public EnvelopeRecorder {
 public:
  void Record(BLOCK* block, const Ccalc& nucleus) override;
  void Clear(BLOCK* block) override;
  const BlockEnvelope* At(const BLOCK* block) const;

 private:
  std::map<const BLOCK*, BlockEnvelope> envelopes_;
  std::array<EnvelopeTriple, 2> lastAngle_{};
};

// Transports the nucleus with the recorder installed and the envelope flag set.
EnvelopeRecording RecordEnvelopes(Ccalc& nucleus);

// The six panes of the plot; rotateToLaboratory: the transverse values turned back by each
// block's accumulated beam rotation ("XY_orientation" 0).
OpticsPlot BuildEnvelopePlot(const EnvelopeRecording& envelopes, const std::string& nucleusName,
                             bool rotateToLaboratory);
