#pragma once
// The fission-fragment plots of the projectile as the fissioning nucleus (Coulomb fission):
// fragment cross sections at six excitation energies above the fission barrier (summary form:
// over neutron, proton and mass number; partial form: isotone, isotope and isobar lines through
// the setting fragment), and fragment cross sections against the excitation energy. The
// calculator keeps its total fission cross section of 1 mb, so every value is per 1 mb of
// fission; with FissionPlotNormalization 1 each excitation energy is weighted by the fission
// channel of the EM excitation [mb/MeV]. Energies [MeV], cross sections [mb].

#include <vector>

#include "plot/recording/RecordedPlot.h"
#include "platform/win/MessageBox.h"

class distribution;

// The excitation energies above the barrier of the cross-section plot and of the
// excitation-function plot [MeV].
inline constexpr double kFragmentPlotSteps[] = {1, 3, 7, 15, 30, 70};
inline constexpr double kExcitationFunctionSteps[] = {1, 3, 6, 9, 11, 15, 23, 30, 40, 60, 80, 110};

// The weight of the excitation energy E: 1 without an excitation function; else its value at
// E (third order, negative values 0), 0 outside its range and below 1e-20.
double FissionPlotWeight(const distribution* excitationFunction, double E);

// The neutron numbers, ascending, of the isotopes of Z shown around N: starting from N, the
// range grows alternately by one upward and one downward while the next nuclide is known
// (nuclide table code 1 or more), until both sides stop or `wanted` isotopes are found
// (0: all, at most 100).
std::vector<int> FissionExcitationIsotopes(int Z, int N, int wanted);

// form 0 summary, 1 partial. owner: the window of the Esc check of the excitation function.
void BuildFissionFragmentCrossSectionsPlot(RecordedPlot& plot, int form, win::HWND owner = nullptr);

// show 0 only the final yields of the isotopes, 1 the setting fragment at four stages of the
// calculation; isotopes 0 all, else that many.
void BuildFissionFragmentExcitationFunctionsPlot(RecordedPlot& plot, int show, int isotopes,
                                                 win::HWND owner = nullptr);
