#pragma once
// Rates of a result record: the production factor (reactions per beam particle per unit of
// transmission), the rate up to a block of the line and the rate of ions stopping in a block,
// and the yield gate of the block-distribution plots.

class BLOCK;
class Ccalc;

// The transport driver's factor: N_target sigma_target + N_stripper sigma_stripper (atoms per
// millibarn times mb); sigma_target alone for the ISOL mechanism of the record; N of production
// target k times sigma_target for secondary target k (mechanisms 9 to 11); 1 for the primary beam.
double ProductionFactor(const Ccalc& record);

// The one rate formula of the program [pps]: beam intensity times the production factor times
// the block transmissions (column c) of the available non-fit blocks from the first block up to
// the block (itself only when includeBlock). index: a record of the result list; any other
// index (-1 for the calculation under way) reads the scratch record. A block never met on the
// walk (disabled, fit block) gives the rate behind the last available block.
// The production factor here: a secondary-reaction record whose production target is gone
// falls back to target plus stripper; the settings' ISOL mechanism takes sigma_target alone;
// the projectile's nuclide made by mechanism 0 is the beam (factor 1, its beam flag set).
double RateUpToBlock(const BLOCK* block, int index, bool includeBlock);
// The rate [pps] of the record's ions that stop inside the block of matter: the rate at its
// entrance times its unreacted share (c+5) times (1 - its unstopped share, c+7).
double RateStoppedInBlock(const BLOCK* block, int index);

// Yield-gate candidates: the available non-fit blocks behind the stripper-after-target block,
// position 0 the first of them. The plot options list them and store the chosen position in
// "ConditionBlock" ("A" and the position); the plots resolve it with the same walk.
BLOCK* FirstYieldGateCandidate();
BLOCK* NextYieldGateCandidate(const BLOCK* b);
// The gate of a plotted block: the candidate at the position of "ConditionBlock" while
// "UseCondition" is set; null without gate, beyond the end of the walk, or when the gate is
// the plotted block or lies before it.
BLOCK* FindYieldGateBlock(const BLOCK* plotted);

// The gate block the last distribution plot used (null: none); the plot windows show its name.
extern BLOCK* YieldGateBlock;
