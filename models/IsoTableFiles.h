#pragma once
// The text files behind the nuclide code tables: the chart's isotope table "table2016.iso",
// the discovery file "discovery.iso" (both in the "bin" folder of the user work folder), any
// other file of the same form, and the facility rates list "QAMT_rate.cs" (the "rates" folder
// of the program's bin folder), which marks the unknown nuclei a facility could newly reach.
//
// Form: 201 white-space separated tokens, Z = 0 to 200; character N of token Z is the code of
// (Z, N); a token shorter than 501 characters leaves the rest '0', only its first 501
// characters count, and missing tokens leave their rows '0'. Written files have exactly 201
// lines of 501 characters, the line of Z = 0 always '0'.

#include <filesystem>
#include <string>

struct NuclideCodeTable;

inline constexpr const char* kIsoTableFileName = "table2016.iso";
inline constexpr const char* kDiscoveryFileName = "discovery.iso";
inline constexpr const char* kFacilityRatesFileName = "QAMT_rate.cs";

// The path of a file of the code tables: the user work folder's "bin" folder, or the program's
// bin folder while no work folder is set.
std::filesystem::path IsoTableFilePath(const std::string& name);
// The facility rates list: the program's bin folder, "rates", "QAMT_rate.cs".
std::filesystem::path FacilityRatesFilePath();

// Reads a file into the table: the number of code characters read (at most 501 per token), or
// -1 when the file cannot be opened (the table is then unchanged).
int ReadCodeTableFile(const std::filesystem::path& path, NuclideCodeTable& table);
// The text of a table as written to a file.
std::string CodeTableText(const NuclideCodeTable& table);
// Writes the table through a temporary file and a rename: 1, or -2 when it cannot be written
// (an existing file is then unchanged).
int WriteCodeTableFile(const std::filesystem::path& path, const NuclideCodeTable& table);

// IsoTable from "table2016.iso" / DiscoveryTable from "discovery.iso": 1, or -1 when the file
// cannot be opened.
int ReadIsoTable();
int ReadDiscoveryIso();
// IsoFileTable from any file of this form: as ReadCodeTableFile.
int ReadIsoTableFile(const std::filesystem::path& path);
// IsoTable / DiscoveryTable back to their files: 1, or -2 after telling the user that the file
// could not be written.
int WriteIsoTable();
int WriteDiscoveryIso();

// IsoFileTable becomes IsoTable with code 17 at every unknown nucleus (code 16) whose facility
// rate [1/s] times days * 86400 / max(n, 1) exceeds 1. Returns the result of reading the rates
// list (1; -2 when the list is missing, which the caller tells).
int RatesFromFacilityFile(double days, int n);
