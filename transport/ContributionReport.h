#pragma once
// The report "contribution.txt" of a secondary-reaction calculation on the current nucleus:
// how much each nucleus of the calculation feeds the current nucleus, each nucleus's output
// with and without secondary reactions, and the current nucleus's output behind the target.

#include <array>
#include <string>
#include <vector>

#include "physics/Celement.h"

class Compound;

// One nucleus of the calculation.
struct ContributionRow {
  Celement nucleus;
  double contribution = 0.0;        // into the current nucleus, without losses
  double totalOutput = 0.0;         // with secondary reactions and losses
  double withoutCorrections = 0.0;  // x I: thin-target output
  double relation = 0.0;            // total over primary output
};

// The current nucleus's five outputs behind the target: total, primary, secondary, lost,
// without corrections.
using ContributionOutputs = std::array<double, 5>;

// The report's full name: "contribution.txt" in the user's work folder.
std::string ContributionReportPath();
// Writes the report; 1 when written, 0 when the file could not be opened (the user is told).
int WriteContributionReport(const std::vector<ContributionRow>& rows, const Celement& current,
                            const Compound& target, const ContributionOutputs& outputs);
