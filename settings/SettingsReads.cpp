#include "settings/SettingsReads.h"

namespace {
int settingsReads = 0;
}

int SettingsReadCount() { return settingsReads; }

void NoteSettingsRead() { ++settingsReads; }
