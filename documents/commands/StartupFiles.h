#pragma once
// The files the main window loads when the program starts: the default option file and the
// default configuration before the window is shown, the document or configuration the program
// was started on once it is on the screen.

#include <string>

#include "documents/commands/DocumentCommandHost.h"
#include "documents/startup/StartKind.h"

// Without a set-up document the default option file is loaded (made when missing); without a
// document or configuration the default configuration. The set-up then counts as unchanged.
void LoadStartupDefaults(DocumentCommandHost& host, StartKind kind);

// A start document is opened (one that does not open leaves an unnamed set-up), a start
// configuration loaded; other kinds load nothing.
void OpenStartFile(DocumentCommandHost& host, StartKind kind, const std::string& startFile);
