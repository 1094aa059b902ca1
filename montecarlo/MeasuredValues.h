#pragma once
// The values a Monte Carlo ray leaves at a block (the 32 quantities and the ray-file columns)
// and the values the plot and the gates read from them, with RF timing and detector
// resolutions.

class BLOCK;
class MC_TransPlot;
struct TransPlot_component;

// Stores the ray's quantities (and, when rays are written, the ray-file columns) in the block:
// every cheap kind, and the costlier ones (radial, angle, dP/P, momentum, Brho, Erho, velocity,
// transverse velocity) only when the record reads them (-777 otherwise).
void StoreRayAtBlock(MC_TransPlot& record, BLOCK* block);
// The plotted values of X and Y; with resolutions the detectors smear them.
void EvaluatePlotParameters(MC_TransPlot& record, double& x, double& y, bool resolutions);
// The value of gate i (-777 for a gate of mode 0 or a block the ray did not reach).
void EvaluateGateParameter(MC_TransPlot& record, double& value, int gate);
// Applies the active, armed gates measured at the block (not on kinds 16 and 17): 1, or
// -120 - i (mode "AND", outside) / -130 - i (mode "NOT", inside) for the gate i that cuts.
int ApplyGatesAtBlock(MC_TransPlot& record, const BLOCK* block);
// The stored value of a quantity: at its block, or for kinds 16 and 17 the difference between
// its stop and start blocks (-777 when a block was not reached).
double StoredValue(const TransPlot_component& component);
// A time of flight folded into the RF period [ns]: fmod(t + bunch offset + delay, T) plus a
// whole number of periods drawn below "HF diviser".
double RFTime(const MC_TransPlot& record, double t);
