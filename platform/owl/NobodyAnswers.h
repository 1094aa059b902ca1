#pragma once
// The times when no person answers the program's questions: an end of the program asked from
// outside (a signal, the end of the desktop session) while it waits for the calculation under
// way to return. Meanwhile no modal dialog or message box waits for an answer: a dialog that
// opens ends at once as if cancelled (TDialog::Execute, and Qt's file, colour and print dialogs
// through RunStandardDialog), a message box is answered at once as its Esc answers it
// (GuiServices), its text written to the standard error stream. Those that stand when the end
// is asked end so too (CancelModalDialogs, CloseStandingQuestions).
//
// Once the calculation has returned, the end asks its own question about unsaved changes, which
// a person may answer (and name the file in the Save As its Yes opens). A box that only tells
// something, with an OK alone, waits for nobody meanwhile, nor after the question: the lost
// settings of a settings file that cannot be written, a recent-file list not saved go to the
// standard error (NobodyReadsNotices).

#include <functional>

// Installs the rule that tells when nobody answers (the application's); empty: somebody always
// does. Returns the rule before.
std::function<bool()> SetNobodyAnswers(std::function<bool()> when);
bool NobodyAnswers();

// Installs the rule that tells when nobody reads a box that only tells something (the
// application's); empty: somebody always does. Returns the rule before.
std::function<bool()> SetNobodyReadsNotices(std::function<bool()> when);
// True also whenever NobodyAnswers.
bool NobodyReadsNotices();
