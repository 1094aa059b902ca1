#pragma once
// The program's two tables of secondary-reaction correction factors (models/
// SecondaryReactionTable.h) and the choice of the one in use.

#include "models/SecondaryReactionTable.h"

// The tables of the area calculations and of the batch commands (null until made at start-up),
// and the switch that makes the batch table the one in use.
extern Base_SR* SecondaryReactionTable;
extern Base_SR* BatchSecondaryReactionTable;
extern bool UseBatchSecondaryReactionTable;

// The table in use, or null: the batch or the area table by the switch.
Base_SR* ActiveSecondaryReactionTable();

// The mechanism index the table belongs to (-1 for none).
int GetSecondaryReactionMechanism(const Base_SR* table);
// The correction factor of the nucleus from the table in use, 1 without a table.
double SecondaryReactionCorrection(const Celement& nucleus);

// Makes the program's two tables (start-up), replacing those made before.
void CreateSecondaryReactionTables();
// No tables (those made by CreateSecondaryReactionTables freed), the area table in use.
void ResetSecondaryReactionTables();
