#pragma once
// The potential energy at the fission barrier against the neutron number n of one fragment:
// the liquid-drop valley kN d^2 and the same with the two shell structures of the fission
// settings, each seen from both fragments (at Ns and at N - Ns). Energies [MeV].

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "distributions/distribution.h"
#include "settings/FissionSettings.h"

struct FissionPotentialPlot {
  std::string title;
  std::unique_ptr<distribution> liquidDrop;  // "V(LD)"
  std::unique_ptr<distribution> withShells;  // "V(LD+shells)"
  std::array<std::string, 2> names{"V(LD)", "V(LD+shells)"};
  double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
  double symmetricN = 0;  // vertical mark at N/2 (a horizontal one stands at V = 0)
  std::array<std::string, 3> header;  // lines 1 and 2: the two shells
};

// "Potential energy at fission barrier for %s" with the nucleus's name.
std::string FissionPotentialTitle(const std::string& nucleusName);

// N: the fissioning nucleus's neutron number; stiffnessN [MeV per neutron squared]. The curves
// run over n = 2 .. N - 2, one point per neutron. d = n - N/2 is cut toward zero to a whole
// number, so that for odd N the valley is flat over its two middle points.
// progress(percent) before each point.
FissionPotentialPlot BuildFissionPotentialPlot(const std::string& nucleusName, int N, double stiffnessN,
                                               const std::array<FissionShellRecord, 2>& shells,
                                               const std::function<void(int percent)>& progress = {});

// The plot for the nucleus that fissions in the main mechanism (the fusion compound for the
// two fusion mechanisms, the projectile otherwise) with the shell records in force.
FissionPotentialPlot BuildFissionPotentialPlotInForce(const std::function<void(int percent)>& progress = {});
// The title of that plot, known before it is computed.
std::string FissionPotentialTitleInForce();
