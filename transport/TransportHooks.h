#pragma once
// What the plots hand to the transport: a hook that copies the fragment's distributions at a
// block, and the recorder of the envelope plot's values at each block. Neither changes the
// transport.

class BLOCK;
class Ccalc;

class TransportPlotHook {
 public:
  virtual ~TransportPlotHook() = default;
  // Called at each block the transport reaches: behind an optical block's optics (a gas-filled
  // dipole's too), and at a matter block before its slowing down (its positions and slits
  // taken), so that the fragment's points are those entering the layer; copies the
  // distributions when the block is the hook's block.
  virtual void AtBlock(BLOCK* block) = 0;
};

// Calls the hook (nothing for null).
void PlotHookAtBlock(TransportPlotHook* hook, BLOCK* block);

class EnvelopeRecorder {
 public:
  virtual ~EnvelopeRecorder() = default;
  virtual void Record(BLOCK* block, const Ccalc& nucleus) = 0;
  virtual void Clear(BLOCK* block) = 0;
};

// Installs the envelope plot's recorder (not owned; null: nothing is recorded).
void SetEnvelopeRecorder(EnvelopeRecorder* recorder);
void RecordEnvelopeAtBlock(BLOCK* block, const Ccalc& nucleus);
void ClearEnvelopeAtBlock(BLOCK* block);
