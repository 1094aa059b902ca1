#include "numerics/NumericalError.h"

#include <cstdio>

void ReportIntegratorInputError(const char* integrator, const char* lines) {
  std::fprintf(stderr, "\n%s - Fatal error!\n%s\n", integrator, lines);
}

void ReportNumericalError(const char* message) {
  std::fprintf(stderr, "Numerical Recipes run-time error...\n");
  std::fprintf(stderr, "%s\n", message ? message : "");
}
