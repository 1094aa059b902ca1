#include "transport/SecondaryReactionTables.h"

Base_SR* SecondaryReactionTable = nullptr;
Base_SR* BatchSecondaryReactionTable = nullptr;
bool UseBatchSecondaryReactionTable = false;

Base_SR* ActiveSecondaryReactionTable() {
  return UseBatchSecondaryReactionTable ? BatchSecondaryReactionTable : SecondaryReactionTable;
}

int GetSecondaryReactionMechanism(const Base_SR* table) {
  return table != nullptr ? table->GetMechanism() : -1;
}

double SecondaryReactionCorrection(const Celement& nucleus) {
  Base_SR* table = ActiveSecondaryReactionTable();
  return table != nullptr ? table->CorrectionFactor(nucleus, true) : 1.0;
}

void ResetSecondaryReactionTables() {
  SecondaryReactionTable = nullptr;
  BatchSecondaryReactionTable = nullptr;
  UseBatchSecondaryReactionTable = false;
}
