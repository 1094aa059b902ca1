#pragma once
// The tool windows that the main window opens beside itself: each is a dialog of its own,
// several can be open at once, and each goes when the user closes it.

class TDialog;

// Creates and shows the dialog without waiting for it; the dialog is deleted once it closed.
void ShowModelessTool(TDialog* dialog);
