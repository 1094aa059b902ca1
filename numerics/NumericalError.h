#pragma once
// The roads by which the numerical library announces numerical trouble (singular matrix,
// step size underflow, too many steps, failed allocation) and input an integrator refuses.
// The reporters write to the standard error stream and return: they never end the process
// and show nothing to the user; each caller decides how to go on.

// Writes "Numerical Recipes run-time error..." and then the message, each on a line of
// its own, to the standard error stream. A report that cannot be written is lost.
void ReportNumericalError(const char* message);

// The report of an integrator called with input it refuses: an empty line, "<integrator> -
// Fatal error!" and the lines that say why, to the standard error stream.
void ReportIntegratorInputError(const char* integrator, const char* lines);
