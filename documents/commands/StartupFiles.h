#pragma once
// The files the main window loads when the program starts: the default option file and the
// default configuration, or the document or configuration the program was started on.

#include <string>

#include "documents/commands/DocumentCommandHost.h"
#include "documents/startup/StartKind.h"

// Without a set-up document the default option file is loaded (made when missing); without a
// document or configuration the default configuration. The set-up then counts as unchanged;
// a start document is opened, a start configuration loaded.
void LoadStartupFiles(DocumentCommandHost& host, StartKind kind, const std::string& startFile);
