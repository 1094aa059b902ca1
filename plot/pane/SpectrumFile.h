#pragma once
// What the spectrum panes read of a spectrum file (documents/spectra): its header, the whole
// file or row by row, the values of a one-dimensional spectrum. SpectrumReader is that view;
// OpenSpectrumReader gives it on a spectrum file.

#include <memory>
#include <string>
#include <vector>

class G_spectre;

// The header fields of a spectrum the pane keeps.
struct SpectrumPaneHeader {
  unsigned short columns = 0;  // channels along x
  unsigned short rows = 0;     // channels along y (1 for a one-dimensional spectrum)
  double xMin = 0, xMax = 0;   // x of the first and the last channel
  double yMin = 0, yMax = 0;
};

// The file's own header: run number and date, the channel counts and bounds as whole numbers.
struct SpectrumFileHeader {
  int runNumber = 0;
  std::string date;
  int columns = 0, rows = 0;
  int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

// How the bounds of a file count: channel numbers or physical values of the first and the
// last channel, or the outer edges of the outer channels (histograms of the macro forms).
inline constexpr int kSpectrumDataPlain = 0;
inline constexpr int kSpectrumDataPhysical = 4;
inline constexpr int kSpectrumDataEdges = 6;

class SpectrumReader {
 public:
  virtual ~SpectrumReader() = default;
  // Reads the header; false when it cannot be read.
  virtual bool ReadHeader(SpectrumPaneHeader& header, SpectrumFileHeader& fileHeader) = 0;
  virtual int DataKind() const = 0;
  virtual bool IsBinary() const = 0;
  // True when ReadWholeFile reads this file (the two-dimensional text forms); otherwise it is
  // read row by row.
  virtual bool ReadsWholeFile() const = 0;
  // counts holds columns x rows channels, row after row; a negative result is a failure.
  virtual int ReadWholeFile(std::vector<short>& counts) = 0;
  virtual int ReadBinaryRow(int row, short* counts) = 0;
  virtual int ReadTextRow(int row, short* counts) = 0;
  // The count values of a one-dimensional spectrum; the number read, 0 or less on failure.
  virtual int ReadFloats(std::vector<float>& values) = 0;
  virtual void Close() = 0;
};

// The reader of a spectrum file whose dimension, form and name are set; the file stays the
// caller's, and is closed again by Close.
std::unique_ptr<SpectrumReader> OpenSpectrumReader(G_spectre& spectrum);

// The form of a two-dimensional spectrum written under a name: VEDR ASCII for ".spa", ASCII
// text for ".dat" (code 5) and for every other name (code 4).
int SpectrumFormOfName(const std::string& name);
