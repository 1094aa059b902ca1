#pragma once
// The four panes of a user angular distribution of a two-body reaction: dSigma/dOmega and
// dSigma/dTheta in the centre-of-mass and in the laboratory system, each beside an isotropic
// distribution of the same integrated cross section; in the laboratory, where every angle
// below the fragment's largest is reached twice, the backward branch as curves of its own.

class DifCcross;
class ReactionCinematiqueDistribution;
struct RecordedPlot;

// Fills the plot from the record and the kinematics; false (nothing filled) when the record's
// integrated cross section is not above 0.
bool BuildDifferentialCrossSectionPlot(RecordedPlot& plot, DifCcross& record,
                                       const ReactionCinematiqueDistribution& kinematics);
