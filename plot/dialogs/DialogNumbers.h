#pragma once
// Numbers in the edits of the plot dialogs, written and read with a point whatever the user's
// locale: printf-like precision ("%.4g" is NumberText('g', 4, x)), tidied by TrimNumberText.

#include <string>

// kind 'f', 'e' or 'g'.
std::string NumberText(char kind, int precision, double value);
// The leading number of the text after blanks and a '+' ("12.5abc" reads 12.5); no number reads 0.
double ReadNumberText(const std::string& text);
// The leading whole number ("40.9" reads 40); no number reads 0.
long ReadIntegerText(const std::string& text);
