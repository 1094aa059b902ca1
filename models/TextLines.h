#pragma once
// Names and comments of the cross-section text files: one line each.

#include <string>

// The first line of a text (up to its first '\r' or '\n').
std::string FirstLineOf(const std::string& text);
