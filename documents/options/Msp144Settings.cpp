/*
 * Keeps one settings record for the whole run; first use and reset take their values from the same
 * builder, so both end with the same layer and calibrations.
 */
#include "documents/options/Msp144Settings.h"

#include "documents/options/CompoundProfile.h"
#include "platform/win/Profile.h"

namespace {

Msp144SettingsRecord FreshMsp144Settings() {
  Msp144SettingsRecord record;
  // An empty profile gives the default lines.
  ReadCompoundProfile(win::Profile(""), "MSP144", record.detector, kMsp144DetectorLine);
  return record;
}

}  // namespace

Msp144SettingsRecord& Msp144Settings() {
  static Msp144SettingsRecord record = FreshMsp144Settings();
  return record;
}

void ResetMsp144Settings() { Msp144Settings() = FreshMsp144Settings(); }
