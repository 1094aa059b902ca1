#pragma once
// The date of the running program, as the About window and the new-version check show it.

#include <string>

// The day the program file was built, "DD-MMM-YYYY" ("15-DEC-2026").
std::string ProgramRevisionDate();
