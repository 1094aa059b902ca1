#pragma once
// One rule for the numbers of the whole program: every file it reads or writes and every number
// shown or typed in a window uses the decimal point, whatever the desktop's locale.
//
// Qt's application object takes the desktop's locale for the C library (setlocale(LC_ALL, "") on
// Unix). Under a comma locale (de_DE, fr_FR, ru_RU ...) every printf, strtod and sscanf of the
// program would then write "0,5" and read "0.5" as 0; a comma is also a field separator of the
// program's files.

// Puts the C library's numbers back on the decimal point (the other categories keep the desktop's
// locale) and makes the C locale Qt's default for the numbers of its widgets. Called right after
// the application object is made. C++ streams need nothing: their global locale stays the
// classic one, which nothing in the program changes.
void KeepDecimalPointNumbers();
