#pragma once
// Readers and writers of the spectrum file forms. Results: 777 (kSpectrumOk) or a positive
// byte count on success, negative codes on failure. Readers that meet a broken file report it
// by their result; the row and matrix readers also show a message to the owner window (may be
// null). Header codes: -1 too few channels, -2 file not opened, -3 to -7 malformed VEDR ASCII
// header, -9 to -14, -21, -22 malformed ROOT macro, and the three below.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "documents/spectra/Spectrum.h"
#include "platform/win/MessageBox.h"

// Header codes of a range the program cannot hold.
inline constexpr int kSpectrumBadLimits = -23;     // limits or channel widths not finite
inline constexpr int kSpectrumTooManyCells = -24;  // more than kMostSpectrumCells cells
inline constexpr int kSpectrumShortData = -25;     // a binary file shorter than its channels
inline constexpr int kSpectrumFormNotRead = -26;   // the VEDR binary form (its counts unknown)
// Cells of a spectrum at most: 4096 x 4096.
inline constexpr long long kMostSpectrumCells = 4096LL * 4096;

// The reason of a header code in words, to follow "The spectrum ... cannot be read: ".
const char* SpectrumHeaderProblem(int code);

// Header of any form into range and header; sets the current channel widths. Text forms give
// 777 or a negative code; binary forms give the handle of the file, which stays open (the
// caller stores it with SetHandle and closes it with CloseFile). A refused file leaves range
// and header as they were.
int ReadSpectrumHeader(G_spectre& spectrum, SpectrumRange& range, SpectrumHeader& header);
int ReadTextSpectrumHeader(G_spectre& spectrum, SpectrumRange& range, SpectrumHeader& header);
int ReadVedrAsciiHeader(G_spectre& spectrum, SpectrumRange& range, SpectrumHeader& header);
// Opens the file and passes over its 354-byte header, interpreting nothing.
int ReadVedrBinaryHeader(G_spectre& spectrum);

// One piece of rows of the held binary file: byteCount bytes (a row is x count x bytes per
// value) converted to the output type. blockPosition carries the place in the current
// 2048-byte block of the TORVA form across calls (0 at the start of the data). raw is a buffer
// of at least byteCount bytes. Result: bytes moved (fillers included) or -1.
int ReadBinaryRowFloat(win::HWND owner, G_spectre& spectrum, float* out, unsigned char* raw,
                       int byteCount, int& blockPosition);
int ReadBinaryRowShort(win::HWND owner, G_spectre& spectrum, std::int16_t* out,
                       unsigned char* raw, int byteCount, int& blockPosition);
int ReadBinaryRowInt(win::HWND owner, G_spectre& spectrum, std::int32_t* out,
                     unsigned char* raw, int byteCount, int& blockPosition);
// Writes count x bytes-per-value bytes of reals in the stored kind (truncated, saturated).
int WriteBinaryRow(win::HWND owner, G_spectre& spectrum, const float* values,
                   unsigned char* raw, int byteCount, int& blockPosition);

// The contents of a one-dimensional text form: x values and contents of range.xCount channels.
int ReadSpectrumRootMacro(win::HWND owner, G_spectre& spectrum, float* x, float* contents,
                          int ignored, const SpectrumRange& range);
// One row (0-based) of a two-dimensional text form, x count cells.
int ReadTextRow2D(win::HWND owner, G_spectre& spectrum, std::int16_t* row, int rowNumber,
                  const SpectrumRange& range);
// The whole matrix of a two-dimensional text form, x count x y count cells, row after row.
// rowsWithCounts, when given, gets one mark per row: whether the row holds a count other than 0
// (so that a large sparse matrix is searched in the time of its counts).
int ReadTextMatrix2D(win::HWND owner, G_spectre& spectrum, std::int16_t* matrix,
                     const SpectrumRange& range, std::vector<bool>* rowsWithCounts = nullptr);

// A new header from the clock, the run counter and the spectrum (counts and limits not set).
void BuildSpectrumHeader(SpectrumHeader& header, const G_spectre& spectrum);
void WriteVedrAsciiHeader(std::FILE* file, const G_spectre& spectrum, const SpectrumHeader& header);
// The three header lines of the two-dimensional ASCII text form; range null: from the header.
int WriteSpectrumAsciiHeader(std::FILE* file, const SpectrumHeader& header,
                             const SpectrumRange* range);
// A two-dimensional spectrum in the VEDR ASCII or ASCII text form; range null: counts and
// limits from the header.
int WriteSpectrumAsciiInt(win::HWND owner, G_spectre& spectrum, const std::int16_t* contents,
                          const SpectrumHeader& header, const SpectrumRange* range);
int WriteSpectrumAsciiReal(win::HWND owner, G_spectre& spectrum, const float* contents,
                           const SpectrumHeader& header, const SpectrumRange* range);
// A matrix of doubles (nx x ny, row after row) as a two-dimensional spectrum of kind word with
// both axes from low to high; scale: contents stretched over 0..32767.
int ExportMatrixSpectrum(const std::string& fileName, int form, const double* matrix, int nx,
                         int ny, double low, double high, bool scale);

// The text between the first `first` and the next `second`; false (out unchanged) without them.
bool CopyBetween(const std::string& text, char first, char second, std::string& out);

// A count or content narrowed to 16 bits, saturated at the limits of the range.
std::int16_t SaturateToShort(double value);
// The x (or y) axis value of channel i in the ASCII forms: limits spread over count - 1 steps.
double AsciiAxisValue(double minimum, double maximum, int count, int i);

// The first four lines of a macro for the ROOT framework (the declaration line ends without a
// newline): one- or two-dimensional after the spectrum's dimension, with the header's name,
// date, time, titles, counts and integer limits.
void WriteRootMacroBegin(std::FILE* file, const G_spectre& spectrum, const SpectrumHeader& header);
// The content line and the end line of those macros.
void WriteRootMacroBin(std::FILE* file, const G_spectre& spectrum, long bin, double content);
void WriteRootMacroEnd(std::FILE* file, const G_spectre& spectrum);
