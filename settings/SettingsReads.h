#pragma once
// How many times a document, a configuration or an option file has been read into the settings
// records. A modeless editor that keeps a copy of a record to put back when it ends without OK
// compares the count of its opening with the count at its end: over a newer read it puts back
// nothing, since the copy would undo what the user loaded.

int SettingsReadCount();
// Called by the readers once they have set the records.
void NoteSettingsRead();
