#pragma once
// Above 0 while the cross-section dialog of a nucleus is open (other dialogs then refuse to
// change the user's cross sections).

inline int CrossSectionDialogOpen = 0;
