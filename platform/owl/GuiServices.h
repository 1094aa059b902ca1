#pragma once
// Backs the core's user services (message box, Esc poll, sounds) with Qt and the desktop
// while the GUI runs.

void InstallGuiServices();
void UninstallGuiServices();

class QDialog;

// Runs one of Qt's standard dialogs that ask the user (the file and folder dialogs, the colour,
// print and page set-up dialogs) modally and gives its result; QDialog::Rejected at once, shown
// to nobody, while nobody answers (NobodyAnswers.h), and when the dialog was closed for an end.
int RunStandardDialog(QDialog& dialog);

// The message boxes and the standard dialogs standing now close, innermost first, each box
// answered as its Esc answers it (win::EscapeAnswerOfStyle), each dialog as cancelled: an end
// asked from outside waits for no person (NobodyAnswers.h).
void CloseStandingQuestions();
// Those of the message boxes that only tell something (an OK alone) close so: an end asked from
// outside reads no notice (NobodyAnswers.h), but leaves a question standing to a person.
void CloseStandingNotices();
