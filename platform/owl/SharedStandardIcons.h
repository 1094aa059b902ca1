#pragma once
// The style's standard icons (the file dialog's buttons and file icons, a message's warning sign)
// are made once and shared by every dialog and box after. Qt keeps the pictures it draws of an
// icon in its picture cache under that icon's own key: icons made anew with each File > Open
// left about 20 kB of pictures there each time, never found again, the memory growing with every
// open up to the cache's 10 MB.

// Makes the application's style (the one it has, as chosen or given by -style) share its standard
// icons; once is enough, a second call changes nothing.
void ShareStandardIcons();
