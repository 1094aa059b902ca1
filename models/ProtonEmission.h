#pragma once
// Half-life [s] against one-proton and two-proton emission from the separation energies, the
// Coulomb barriers and the single-particle widths (settings "ProtonDecay").

#include <string>

class Celement;

// The shorter of the 1p and 2p half-lives; 1e20 when the nucleus emits no protons (bound, the
// mode switched off, or not possible: 1p needs Z >= 2, 2p Z >= 3, or its width unknown); -777
// when it is unbound above the barrier in a possible mode, or its separation energies are not
// known. text receives the decay-mode text when given.
double ProtonEmissionHalfLife(const Celement& nucleus, std::string* text);
