#pragma once
// The preparation of an identification plot's Monte Carlo without the window: which result
// records (and RF bunches) take part with which weights, and the small steps of the backward
// walk through the detector region (A/Q at the TOF stop, time through a block, rotated
// coordinates, the folded RF time of flight, the velocity uncertainty, the range unit).

#include <functional>
#include <vector>

class Ctarget;

// The records of one run, in event-entry order u = 0 .. count-1.
struct IdentMcSelection {
  std::vector<int> records;  // result index (modulo the record count)
  std::vector<int> bunches;  // RF bunch number
  // Per entry: the rate up to the later block, and the rate-scaled second and third peak
  // value columns (0 when the peak's first column is not above 1e-90).
  std::vector<double> rate, second, third;
  double totalRate = 0;  // over the first pass only
  int indexCount = 0;    // last index reached + 1 (the progress denominator)
  int Count() const { return static_cast<int>(records.size()); }
};

// recordCount records, indexes 0..lastIndex tested by selected(i mod recordCount); every
// selected record comes back once per bunch (multiplicity; 1 without RF). rate(record) is its
// rate up to the later block; peak(u) gives the three value columns of pane 0's peak u.
IdentMcSelection SelectIdentMcRecords(int recordCount, int lastIndex, int multiplicity,
                                      const std::function<bool(int record)>& selected,
                                      const std::function<double(int record)>& rate,
                                      const std::function<void(int u, double columns[3])>& peak);

// A/Q at the TOF stop from the rigidity Brho [Tm] and the velocities at the momentum (beta)
// and at the momentum plus its width (betaPrime); G converts A/Q into A - kQ.
struct IdentMassOverCharge {
  double aq = 0, aqPrime = 0, width = 0, g = 0;
};
// Gamma is kept at 1.000001 or more and A/Q at 0.0001 or more, so an ion at rest gives finite
// values wherever the TOF stop lies.
IdentMassOverCharge MassOverChargeAtStop(double brho, double beta, double betaPrime);

// Time [ns] after a flight of length [m] at velocity beta.
double TimeAfterFlight(double t, double length, double beta);

// The coordinates before a rotation block of angle [degree] from those after it: 90 swaps them,
// -90 swaps and negates them, 180 negates both; other angles keep them.
void CoordinatesBeforeRotation(double angle, double& x, double& y);

// The time of flight [ns] folded into one RF period (frequency [MHz]), shifted by the offset
// [ns], and placed in its bunch.
double RfTimeOfFlight(double tof, double offset, double frequency, int bunch);

// Relative velocity uncertainty from the two timing resolutions [ns] at the largest time of
// flight tm [ns] (db; 0 when tm is not positive), and the total one with the velocity spread
// of the axis block (beta at p and at p + dp): computed for every record.
struct IdentVelocityUncertainty {
  double db = 0, total = 0;
};
IdentVelocityUncertainty VelocityUncertainty(double stopResolution, double startResolution,
                                             double betaStop, double tm, double beta,
                                             double betaPrime);

// Range unit factor of the range detector: its thickness in its own unit over that in mg/cm2,
// both along the beam. A layer thinner than 1e-8 is computed at thickness 1 and keeps its own.
double RangeUnitFactor(Ctarget& material);
