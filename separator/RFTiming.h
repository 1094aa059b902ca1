#pragma once
// Times and RF phases along the line: the flight time per metre and the frequency of the RF
// blocks (RF separator and buncher).

// Flight time per metre at the speed of light [ns/m].
inline constexpr double kNsPerMetre = 3.335640951981521;
inline constexpr double kTwoPi = 6.28318530717959;

// Frequency [MHz] of an RF block: its manual frequency when rfMode is nonzero, else the RF
// frequency of the primary beam.
double RFFrequency(int rfMode, double manualMHz);
// Angular frequency [rad/s] of a frequency [MHz].
inline double AngularFrequency(double MHz) { return MHz * 1e6 * kTwoPi; }
// An RF phase [rad] taken into one turn [0, 2 pi) in one step, whatever its size; a phase
// that is not finite stays not finite (the caller shows it as unknown).
double RFPhaseInTurn(double radians);
// RF phase [rad] in [0, 2 pi) of an ion arriving at time t [ns] in a field of angular
// frequency omega [rad/s] with phase shift phi [rad]: t x 10^-9 x omega - phi.
inline double RFArrivalPhase(double t, double omega, double phi) { return RFPhaseInTurn(t * 1e-9 * omega - phi); }
// Flight time [ns] over L metres at velocity beta.
inline double FlightTime(double L, double beta) { return L / beta * kNsPerMetre; }
