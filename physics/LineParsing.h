#pragma once
// Parsers of the text lines of every file format the program reads. They walk a
// NUL-terminated text (a std::string's c_str()) and return the position after the item read,
// or null ("none") at the end of the line; a null text gives null, so calls can be chained.
//
// Separators: tab, blank, '(', ')', ',', '[', ']', '{', '|', '}'.
// A line ends at NUL, newline or carriage return.
// A word beginning with a letter from 'B' to 'y' where a number is expected reads as -777,
// the value that means "no value".

#include <cstdint>
#include <string>

#include "numerics/NoValue.h"

bool IsFieldSeparator(char c);

// The first NUL, newline or ';' (comment start) of the text.
const char* FindLineEnd(const char* text);
// The first NUL, newline, ':' or ';' of the text.
const char* FindFieldEnd(const char* text);

// The first character that is no separator; none at the end of the line.
const char* SkipSeparators(const char* text);
// The first separator; none at the end of the line.
const char* FindSeparator(const char* text);
// The first c before the end of the line; none when there is none.
const char* FindCharInLine(const char* text, char c);

// Reads an integer (decimal, as atol): at the end of the line out = 0 and none is returned;
// a letter-word gives -777 (a word beginning with 'A' or 'z' reads as 0).
// Returns the separator after the item, none when the line ends there.
const char* ReadInt(int& out, const char* text);
const char* ReadShort(std::int16_t& out, const char* text);
// As ReadInt for a real number (as atof), but the end of the line gives -777.
const char* ReadDouble(double& out, const char* text);
const char* ReadFloat(float& out, const char* text);

// The position after the first double quote of the line (none without one). With copy, out
// receives the text up to the next double quote, whole whatever its length (a name is never
// cut), and the position after that closing quote is returned (none without a closing quote,
// out then unchanged).
const char* ReadQuotedString(std::string& out, const char* text, bool copy);

// Skips separators and copies the following word, at most maxLength + 1 characters, into out;
// returns the position after the copied characters (none at the end of the line).
const char* ReadWord(std::string& out, const char* text, int maxLength);

// all false: removes trailing blanks. all true: removes every blank before the first newline
// and ends the text there. Returns the new length.
int TrimSpaces(std::string& text, bool all);

// Width correction of raised-text labels: the number of '$' plus (number of blanks) / 3.
int LabelWidthCorrection(const std::string& text);
