#pragma once
// The demonstration of the Levenberg-Marquardt routines on their published test problems: one
// variant of one problem, its log written to a stream.

#include <ostream>

// Runs problem `example` (clamped to 0..15, see LevmarTestProblems.h) with an analytic Jacobian
// (finiteDifferences 0) or finite differences (1), without (box 0) or with (box 1) its box, at
// most `iterations` iterations (below 1: 1) and the options (null: the defaults), and writes the
// problem, the variant, the start, the bounds or constraints, the result, the options, the
// labelled information vector, the termination reason and the covariance to `log`.
void LevmarDemo(std::ostream& log, int example, int finiteDifferences, int box, int iterations, const double* options);
