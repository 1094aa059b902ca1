/*
 * Holds the single settings record and restores its defaults by assigning a fresh one.
 */
#include "tools/kinematics/KinematicsCalculatorSettings.h"

KinematicsCalculatorSettings KinematicsSettings;

void ResetKinematicsCalculatorSettings() { KinematicsSettings = KinematicsCalculatorSettings{}; }
