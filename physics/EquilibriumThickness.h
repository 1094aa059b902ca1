#pragma once
// Equilibrium thickness of a material for an ion: the areal density [mg/cm2] after which the
// charge-state distribution has practically reached equilibrium. Method 0 asks the GLOBAL
// code; method 1 uses the capture and loss cross sections: 4.6 / ((C0 + R) / 2 + L) target
// atoms per cm2, where exp(-4.6) = 1 % of the departure from equilibrium is left.

class Celement;
class Compound;

// Method below 0 or above 1 is taken as 0; -777 when no value can be given.
double EquilibriumThickness(int method, const Celement& ion, double E, const Compound& material);

// Method 0: -777 unless Z > 2 and E > 30 MeV/u, and when the code does not report success.
double GlobalEquilibriumThickness(const Celement& ion, double E, int Zt, double At);

// Method 1 for the material's first element: non-radiative capture C0 into the bare ion from
// the charge-changing data file of the target (0 without a file; a damaged file is reported
// once and gives what it held), radiative capture R and the loss L of the one-electron ion.
// -777 when the loss function is outside its range (eta <= 0.1).
double ChargeExchangeEquilibriumThickness(const Celement& ion, double E, const Compound& material);
