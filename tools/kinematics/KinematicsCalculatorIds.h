#pragma once
// Control ids of the kinematics calculator (dialog 8900) that its calculation writes.

// Participants: buttons, name statics, mass-excess statics and excitation edits of A, B, C, D.
inline constexpr int kIdFragmentButton = 8913;
inline constexpr int kIdResidualButton = 8914;
inline constexpr int kIdName[4] = {7320, 7321, 7322, 7323};
inline constexpr int kIdMassExcess[4] = {7310, 7311, 7312, 7313};
inline constexpr int kIdExcitation[4] = {8920, 8921, 8922, 8923};

// Reaction kind, beam particle, Mott box and spin lists.
inline constexpr int kIdKindRadio[3] = {7303, 7302, 7301};  // by kind 0, 1, 2
inline constexpr int kIdBeamRadio[3] = {7995, 7996, 7997};
inline constexpr int kIdMott = 7989;
inline constexpr int kIdMottHelp = 7993;
inline constexpr int kIdSpinLabel = 7990;
inline constexpr int kIdSpinInteger = 7991;
inline constexpr int kIdSpinHalfInteger = 7992;

// Beam and target.
inline constexpr int kIdBeamEnergyButton = 7330;
inline constexpr int kIdIntensityButton = 7331;
inline constexpr int kIdBeamButton = 8910;
inline constexpr int kIdLightBeamEnergy = 7340;
inline constexpr int kIdLightBeamIntensity = 7341;
inline constexpr int kIdTargetThickness = 7342;

// Q value, optimum Q and its split button, CM energy.
inline constexpr int kIdQValue = 7345;
inline constexpr int kIdQOptimum = 9614;
inline constexpr int kIdQOptimumHelp = 9615;
inline constexpr int kIdSplitExcitation = 9616;
inline constexpr int kIdCmEnergy = 7984;

// Radio groups of the set-up.
inline constexpr int kIdPlaceRadio[3] = {9631, 9632, 9633};
inline constexpr int kIdPlotEnergyRadio[2] = {9636, 9637};
inline constexpr int kIdSearchRadio[2] = {7954, 7955};
inline constexpr int kIdAngleRadio[4] = {7966, 7967, 7964, 7965};  // by angle input 0..3

// Angle edits, by angle input 0..3 (CM C, CM D, LAB C, LAB D), and monitor geometry by side.
inline constexpr int kIdAngle[4] = {8942, 8943, 8940, 8941};
inline constexpr int kIdMonitorDistance[2] = {8931, 8935};
inline constexpr int kIdMonitorWidth[2] = {8932, 8936};
inline constexpr int kIdMonitorHeight[2] = {8933, 8937};

// Results, by side (C, D).
inline constexpr int kIdRate[2] = {8981, 8991};
inline constexpr int kIdLabCrossSection[2] = {8970, 8971};
inline constexpr int kIdCmCrossSection[2] = {8972, 8973};
inline constexpr int kIdInputCrossSection = 8969;
inline constexpr int kIdLabEnergy[2] = {8950, 8951};
inline constexpr int kIdCmEnergyOfProduct[2] = {8952, 8953};
inline constexpr int kIdEntranceEnergy[2] = {8982, 8992};
inline constexpr int kIdMaxAngle[2] = {8984, 8994};
inline constexpr int kIdLabSolidAngle[2] = {7900, 7901};
inline constexpr int kIdCmSolidAngle[2] = {7902, 7903};
inline constexpr int kIdLabDeltaTheta[2] = {8983, 8993};
inline constexpr int kIdCmDeltaTheta[2] = {8960, 8961};
inline constexpr int kIdResidualLabels[2] = {7987, 7986};

// Buttons whose state follows the reaction.
inline constexpr int kIdKinematicsPlots = 7980;
inline constexpr int kIdRutherfordPlot = 7981;
inline constexpr int kIdFragmentPlot = 7985;

// Message statics.
inline constexpr int kIdMsgMonitorInBeam = 7910;
inline constexpr int kIdMsgBeyondMaximum = 7911;
inline constexpr int kIdMsgStopped = 7912;
inline constexpr int kIdMsgNegativeQ = 7956;
inline constexpr int kIdMsgGammaZero = 7988;
inline constexpr int kIdMsgLightBeamNegative = 9613;
