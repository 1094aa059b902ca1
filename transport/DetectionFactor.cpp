#include "transport/DetectionFactor.h"

namespace {
double factor = 1.0;
}  // namespace

double DetectionFactor() { return factor; }
void SetDetectionFactor(double value) { factor = value; }
