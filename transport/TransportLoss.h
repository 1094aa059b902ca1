#pragma once
// Why the last rate calculation of a nucleus kept no result: the block where the transport lost
// it (and, when that block accepts only momenta beyond those the transport computed for the
// nucleus there, both ranges of momenta; when the ions stop in its matter, that), a rate below the threshold of the preferences, or a
// cross section too small to transport. The rate commands and the nucleus information window
// tell the user instead of a bare rate of 0.

#include <string>
#include <vector>

class Celement;

struct TransportLoss {
  enum Kind { kNone, kLostAtBlock, kBelowThreshold, kNotMade };
  Kind kind = kNone;
  int Z = 0;
  int N = 0;
  std::string block;                  // where it was lost
  bool beyondMomentumRange = false;   // the block's momenta lie outside the computed ones
  bool stopsInMatter = false;         // no ion leaves the block's matter
  double acceptedLow = 0;             // [MeV/c] the momenta the block lets through
  double acceptedHigh = 0;
  double computedLow = 0;             // [MeV/c] the range of momenta computed before it
  double computedHigh = 0;
  double rate = 0;                    // [pps] (at most this, when the walk was not needed)
  double threshold = 0;               // [pps]
  double crossSection = 0;            // [mb]
};

// The loss of the last transport that stores its results (kNone: it kept a result).
extern TransportLoss LastTransportLoss;
void ResetTransportLoss();

// The explanation for the user in short lines; none when the last loss is not of this nuclide
// or there was none.
std::vector<std::string> TransportLossLines(const Celement& nucleus);
