#pragma once
// The first de-excitation step of the fusion compound nucleus at the three depths of the
// fusion table: how much of the compound nucleus formed there breaks up, fissions, or emits a
// neutron, a proton or an alpha particle in its first step. An evaporation run of the compound
// nucleus alone, stopped after its first node, per row; the results go into the fusion table's
// columns 7 (break-up), 8 (fission) and 9 (1n + 1p + alpha) [mb].

#include "platform/win/MessageBox.h"

class distribution2;

// Rows 0, 1 or 2 process that row only, any other value all three. With points, the x of
// point r becomes row r's E* [MeV] and its value row r's fission cross section [mb]; its range
// follows its x afterwards. The fusion table is recomputed first. The evaporation settings the
// runs override are back afterwards, also after Esc (which the runs handle with an owner).
void CompoundNucleusDeexcitation(win::HWND owner, int angularMomentum, int row,
                                 distribution2* points);

// Half-width [MeV] of the excitation window of a row: with points a quarter of their mean
// spacing, else the larger of 0.1 MeV and an eighth of the E* difference between the target's
// entrance and exit.
double FirstStepHalfWidth(const distribution2* points, double entranceExcitation,
                          double exitExcitation);
