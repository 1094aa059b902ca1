#pragma once
// The times when no person answers the program's questions: an end of the program asked from
// outside (a signal, the end of the desktop session) while it waits for the calculation under
// way to return. Meanwhile no modal dialog or message box waits for an answer: a dialog that
// opens ends at once as if cancelled (TDialog::Execute, and Qt's file, colour and print dialogs
// through RunStandardDialog), a message box is answered at once as its Esc answers it
// (GuiServices), its text written to the standard error stream. Those that stand when the end
// is asked end so too (CancelModalDialogs, CloseStandingQuestions).

#include <functional>

// Installs the rule that tells when nobody answers (the application's); empty: somebody always
// does. Returns the rule before.
std::function<bool()> SetNobodyAnswers(std::function<bool()> when);
bool NobodyAnswers();
