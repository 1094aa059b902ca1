#pragma once
// The words in which a message names a setting of the program INI file: those of the dialog that
// sets it, its caption and the control's own text ("Preferences: "Navigation window""), not the
// file's section and key, which the user never sees.

#include <string>
#include <string_view>

// The setting of the key in the words of its dialog; for a key that no dialog sets, the key as
// the file holds it ("[Plot] NP_fusion_plot").
std::string SettingInDialogWords(std::string_view section, std::string_view key);
