#include "settings/ChargeStateFormulas.h"

const char* ChargeStateFormulaName(int formula) {
  switch (formula) {
    case kChargeFormulaWinger:
      return "Winger";
    case kChargeFormulaShima:
      return "Shima";
    case kChargeFormulaGlobalWinger:
      return "GLOBAL+Winger";
    case kChargeFormulaGlobalLeon:
      return "GLOBAL+Leon";
    case kChargeFormulaSchiwietz:
      return "Schiwietz";
    default:
      return "Leon";
  }
}

ChargeFormulaEnergyRange ChargeStateFormulaEnergyRange(int formula) {
  switch (formula) {
    case kChargeFormulaWinger:
    case kChargeFormulaGlobalWinger:
      return {15.0};
    case kChargeFormulaShima:
      return {0.0, 5.0};
    case kChargeFormulaSchiwietz:
      return {0.0, 15.0};
    default:
      return {5.0};
  }
}
