#pragma once
// Electronic stopping of J.F. Ziegler, J.P. Biersack, U. Littmark, The Stopping and Range of
// Ions in Solids, Pergamon (1985): the proton stopping fit per target element, scaled to helium
// and heavier ions by their effective charges. Above 10 MeV/u the proton stopping continues with
// the Bethe formula, joined to the fit at 10 MeV/u.

// Electronic stopping cross section of the whole ion (atomic number ionZ, energy per atomic mass
// unit E [MeV/u]) in target element targetZ (1..92) [eV/(1e15 atoms/cm2)]. The gas flag selects
// the phase of the target: ZBL's fits for H, He, N, O and Ne describe the gases; in a solid
// these elements get the solid/gas ratio of Ziegler's (1977) helium stopping at the same velocity.
double ZieglerStopping(int ionZ, double energy_MeVu, int targetZ, bool gas);

// The same with ZBL's proton fit as it stands at every energy (its coefficients hold up to about
// 100 MeV/u): the low-energy side of the ATIMA method, which blends it into the Bethe formula
// between 10 and 30 MeV/u.
double ZieglerFitStopping(int ionZ, double energy_MeVu, int targetZ, bool gas);

// The proton stopping under ZieglerStopping [eV/(1e15 atoms/cm2)].
double ZieglerProtonStopping(double energy_MeVu, int targetZ, bool gas);
