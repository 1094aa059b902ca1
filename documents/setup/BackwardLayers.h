#pragma once
// The thickness of a wedge or a material block as a document gives it, judged by the one rule of
// separator/LayerThickness.h once the block is read whole: a layer crossed forwards holds 0 or
// more, one crossed backwards ("DirectReverse" 1 or 2) 0 or below and no thicker than it can give
// back. Another thickness is refused with its line, and the layer keeps what it held before it.
//
// A document written before material blocks stored their "DirectReverse" marks a material block
// crossed backwards by its negative thickness in a line turned around (whose first block is the
// tuning dipole of the reversal): it is read so.

class BLOCK;
class BLOCK_Compound_CS;
class Ctarget;
struct LayerThicknessLine;

// What the thickness line of the layer sets, as it stands; and the layer made to hold it.
LayerThicknessLine ThicknessLineOf(const Ctarget& layer);
void TakeThicknessLine(Ctarget& layer, const LayerThicknessLine& line);

// Whether the line beginning at lineStart is one turned around: its first block the tuning dipole
// that the reversal puts there (a dipole that bends nothing).
bool BeginsTurnedAround(const BLOCK* lineStart);

// While one lives, a thickness that a line gives a wedge or a material block is taken and noted
// (SetupIo.backwardThickness) instead of judged at once: a block of a file is judged once all its
// sections are read (SettleReadBackwardThickness), when its "DirectReverse" is known; a block's own
// values put back (a line snapshot) are not judged.
class DeferBackwardThickness {
 public:
  DeferBackwardThickness();
  ~DeferBackwardThickness();
  DeferBackwardThickness(const DeferBackwardThickness&) = delete;
  DeferBackwardThickness& operator=(const DeferBackwardThickness&) = delete;

 private:
  bool deferredBefore_;
};

// After a line gave the block's layer a thickness: judged at once (the block in the line behind
// the stripper) unless deferred.
void JudgeBackwardThickness(BLOCK& block);

// After a line gave the wedge or the material block its "DirectReverse" (`value`): taken. Unless
// deferred, judged at once: a mode under which the layer may not hold its thickness is refused and
// the block keeps the one it had. Deferred, noted as given (SetupIo.reverseModeGiven).
void TakeReverseMode(BLOCK_Compound_CS& block, int mode, const char* value);

// After the sections of a block of a file have been read (the blocks read beginning at
// lineStart): a material block that gave no "DirectReverse" takes it from its thickness as an
// older document means it (above); then the thickness its line gave stays when the block may hold
// it, and is otherwise refused with its number, told with what the layer holds now. True when the
// material block's "DirectReverse" was taken so.
bool SettleReadBackwardThickness(BLOCK& block, const BLOCK* lineStart);
