#pragma once
// The style's standard icons (the file dialog's buttons and file icons, a message's warning sign)
// are made once and shared by every dialog and box after. Qt keeps the pictures it draws of an
// icon in its picture cache under that icon's own key: icons made anew with each File > Open
// left about 20 kB of pictures there each time, never found again, the memory growing with every
// open up to the cache's 10 MB.

class QFileDialog;

// Makes the application's style (the one it has, as chosen or given by -style) share its standard
// icons; once is enough, a second call changes nothing.
void ShareStandardIcons();

// The file dialog's list asks its model for a blank picture beside the first column's heading, a
// new one each time it paints (Qt's file model makes it so): shown through a model that gives one
// icon made once, its pictures no longer pile up in Qt's cache with each dialog.
void ShareHeadingIcon(QFileDialog& dialog);
