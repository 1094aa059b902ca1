#pragma once
// Values of the calculators that outlive their windows for the rest of the run (not saved).

class Compound;

// The Brho [T m] the physical calculator shows when it opens (1.0 at program start).
extern double LastCalculatorBrho;
// The "after" entry the Goodies window selects when it opens (2 at program start).
extern int GoodiesAfterBlockIndex;

// Silicon 100 micron thick at program start: the physical calculator's range material and the
// two user materials of the Goodies window.
Compound& CalculatorRangeMaterial();
Compound& GoodiesRangeMaterial();
Compound& GoodiesLossMaterial();

// Every value as at program start (tests).
void ResetCalculatorGlobals();

