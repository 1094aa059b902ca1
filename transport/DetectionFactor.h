#pragma once
// The program-wide factor on a nuclide's rate that gives the rate its detectors register (the
// third value column of identification peaks). 1 until a detector set-up sets it; reset by
// tests with SetDetectionFactor(1).

double DetectionFactor();
void SetDetectionFactor(double factor);
