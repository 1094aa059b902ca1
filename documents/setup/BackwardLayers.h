#pragma once
// Layers crossed backwards. A line turned around (File > Configuration, "turn around & go
// forward" or "go backwards") holds its wedges and material blocks at negative thickness: crossed
// backwards, each gives back the energy it takes. A document gives a negative thickness to such a
// layer only, and no thicker than a layer can give back; any other negative thickness is refused
// with its line, and the layer keeps what it held before that line.

class BLOCK;
class Compound;
class Ctarget;
struct LayerThicknessLine;

// What the thickness line of the layer sets, as it stands; and the layer made to hold it.
LayerThicknessLine ThicknessLineOf(const Ctarget& layer);
void TakeThicknessLine(Ctarget& layer, const LayerThicknessLine& line);

// Whether the block is a layer crossed backwards: a wedge marked reversed ("DirectReverse" 1 or
// 2), or a material block of a line turned around, whose blocks (from lineStart) begin with the
// tuning dipole that the reversal puts there (a dipole that bends nothing).
bool IsCrossedBackwards(const BLOCK& block, const BLOCK* lineStart);

// The thickest layer of the material that can be crossed backwards [mg/cm2 along the beam]: the
// range, at the range tables' top energy (50000 MeV/u), of hydrogen 3, the bound nucleus of the
// largest mass per charge squared and so of the longest range at any energy per nucleon. A
// thicker layer would give back more energy than any ion the tables hold can have.
double ThickestBackwardLayer(const Compound& material);

// While one lives, a negative thickness that a line gives a wedge or a material block is taken
// and noted (SetupIo.backwardThickness) instead of judged at once: a block of a file is judged
// once all its sections are read (SettleReadBackwardThickness), when its "DirectReverse" is known;
// a block's own values put back (a line snapshot) are not judged.
class DeferBackwardThickness {
 public:
  DeferBackwardThickness();
  ~DeferBackwardThickness();
  DeferBackwardThickness(const DeferBackwardThickness&) = delete;
  DeferBackwardThickness& operator=(const DeferBackwardThickness&) = delete;

 private:
  bool deferredBefore_;
};

// After a line gave the block's layer a negative thickness: judged at once (the block in the line
// behind the stripper) unless deferred.
void JudgeBackwardThickness(BLOCK& block);

// After the sections of a block of a file have been read (the blocks read beginning at
// lineStart): the negative thickness its line gave stays when the block is a layer crossed
// backwards no thicker than ThickestBackwardLayer; otherwise the line is refused with its number,
// told with what the layer holds now.
void SettleReadBackwardThickness(BLOCK& block, const BLOCK* lineStart);
