#include "transport/MatrixKinem.h"

#include "transport/distribution/distribution.h"

void InstallFissionPartnerSearch(FissionPartnerSearch) {}
int FindFissionPartner(const Celement&, double, const Celement&, bool, FissionPartner&) { return 0; }
double MatrixKinem::Fill(const Celement&, const Celement*, DifCcross*, double, double, bool, int) { return 0; }
distribution* MatrixKinem::ProjectAngles(int, int, bool, bool, bool) { return nullptr; }
int MatrixKinem::BuildEnergyDistribution(int, bool, bool, bool) { return -779; }
double MatrixKinem::MaxLabAngle(double) const { return thetaMax_; }
double MatrixKinem::EnergyExtent(double, int) const { return 0; }
bool MatrixKinem::ShiftEnergy(double) { return false; }
void MatrixKinem::ShiftEnergyMatrices(double) {}
void MatrixKinem::SlowDownInStripper(const Celement&, double) {}
void MatrixKinem::MapEnergies(const Celement&, std::span<const double>, std::span<const double>) {}
double MatrixKinem::CutByAngleWindow(int, int, const distribution&, bool) { return 1; }
double MatrixKinem::CutByEnergy(int, double, double) { return 1; }
double MatrixKinem::CutByWindowEdges(int, int, double, double) { return 1; }
double MatrixKinem::CutByEllipse(int, double, double) { return 1; }
void MatrixKinem::ExtractLine(int, int, int, distribution&) const {}
bool MatrixKinem::WriteMatrixFile(int, bool) { return false; }
bool MatrixKinem::WriteEnergyFile() { return false; }
void MatrixKinem::ResetDebugFileCounters() {}
void MatrixKinem::PostProcess(distribution&, bool, bool) {}
