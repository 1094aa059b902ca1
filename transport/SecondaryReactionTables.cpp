#include "transport/SecondaryReactionTables.h"

#include <memory>

Base_SR* SecondaryReactionTable = nullptr;
Base_SR* BatchSecondaryReactionTable = nullptr;
bool UseBatchSecondaryReactionTable = false;

namespace {

std::unique_ptr<Base_SR> madeAreaTable;
std::unique_ptr<Base_SR> madeBatchTable;

}  // namespace

void CreateSecondaryReactionTables() {
  madeAreaTable = std::make_unique<Base_SR>(1);
  madeBatchTable = std::make_unique<Base_SR>(0);
  SecondaryReactionTable = madeAreaTable.get();
  BatchSecondaryReactionTable = madeBatchTable.get();
}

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
  madeAreaTable.reset();
  madeBatchTable.reset();
}
