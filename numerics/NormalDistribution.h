#pragma once
// The standard normal distribution's upper tail and its inverse.

// Q(x) = erfc(x / sqrt 2) / 2: the share of a standard normal distribution beyond x.
double NormalUpperTail(double x);

// The x with NormalUpperTail(x) = tail, 0 < tail < 1, by Halley's iteration from start (at most
// twenty steps, to 1e-13 relative to 1 + |x|). Without a start, the iteration begins at
// sqrt(-2 ln(2 tail)) on the tail's side of 0, which it leaves within a few steps.
double NormalUpperQuantile(double tail, double start);
double NormalUpperQuantile(double tail);
