#pragma once
// The fission model's search of the primary (pre-evaporation) fragment and its partner for an
// observed fission fragment, with the excitation energies [MeV] of both: what the kinematics
// record asks through InstallFissionPartnerSearch (installed by InstallTransportServices).

#include "transport/MatrixKinem.h"

// The fissioning nucleus F (a fission calculator of the model, or a plain nucleus) at its
// excitation [MeV] and the observed fragment:
// - fast path (fullSearch off and F's own excitation within 2 % of the given one): the mean
//   numbers of nucleons and neutrons the model's post-scission stage evaporates from the
//   observed fragment give the primary fragment (emitted protons = their difference, not
//   below 0; each number rounded);
// - otherwise a fission model of F at the given excitation; with "FisPostScissionEvaporation"
//   the primary fragment gains neutrons from its partner, one at a time, while the evaporation
//   of the primary comes closer to the nucleons it must lose to become the observed fragment.
// The pair's total excitation is split by SplitExcitationEnergy. The reaction must keep a
// positive available energy (the fast path lowers both excitations once in proportion to
// repair it). 1 when found, 0 without a valid model or partner, the non-positive available
// energy otherwise.
int SearchFissionPartner(const Celement& fissioning, double excitation, const Celement& observed,
                         bool fullSearch, FissionPartner& out);
