#pragma once
// What the spectrum panes need of the spectrum files of the two-dimensional peak-search tool:
// a reader of an open spectrum (its header, the whole file or row by row, the values of a
// one-dimensional spectrum) and a writer of a new one. The tool implements them; plot
// windows hand an open reader to the pane loaders, and the tool installs the writer factory
// that the pane's grid export uses.

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The header fields of a spectrum the pane keeps.
struct SpectrumPaneHeader {
  unsigned short columns = 0;  // channels along x
  unsigned short rows = 0;     // channels along y (1 for a one-dimensional spectrum)
  double xMin = 0, xMax = 0;   // x of the first and the last channel
  double yMin = 0, yMax = 0;
};

// The tool's own file header: run number and date, which the tool sets, and the channel
// counts and bounds as whole numbers.
struct SpectrumFileHeader {
  int runNumber = 0;
  std::string date;
  int columns = 0, rows = 0;
  int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

// Data kinds of the tool's files that the panes tell apart.
inline constexpr int kSpectrumDataPlain = 0;     // channel numbers as axes
inline constexpr int kSpectrumDataPhysical = 4;  // physical axis bounds
inline constexpr int kSpectrumDataEdges = 6;     // bounds are the outer channel edges

class SpectrumReader {
 public:
  virtual ~SpectrumReader() = default;
  // Reads the header; false when it cannot be read.
  virtual bool ReadHeader(SpectrumPaneHeader& header, SpectrumFileHeader& fileHeader) = 0;
  virtual int DataKind() const = 0;
  virtual bool IsBinary() const = 0;
  // True when ReadWholeFile reads this file (the text kinds and some data kinds); otherwise
  // it is read row by row.
  virtual bool ReadsWholeFile() const = 0;
  // counts holds columns x rows channels, row after row; a negative result is a failure.
  virtual int ReadWholeFile(std::vector<short>& counts) = 0;
  virtual int ReadBinaryRow(int row, short* counts) = 0;
  virtual int ReadTextRow(int row, short* counts) = 0;
  // The count values of a one-dimensional spectrum; the number read, 0 or less on failure.
  virtual int ReadFloats(std::vector<float>& values) = 0;
  virtual void Close() = 0;
};

class SpectrumWriter {
 public:
  virtual ~SpectrumWriter() = default;
  // The file header, initialised by the tool (run number, date); the pane sets the rest.
  virtual SpectrumFileHeader& FileHeader() = 0;
  // One line per non-zero channel; negative on failure.
  virtual int WriteIntegers(const std::vector<short>& counts) = 0;
  virtual int WriteReals(const std::vector<float>& values) = 0;
};

// Makes the writer of a new two-dimensional spectrum of the data kind named name; null when
// it cannot.
using SpectrumWriterFactory =
    std::function<std::unique_ptr<SpectrumWriter>(const std::string& name, int dataKind)>;
// Installs the factory (empty: none); returns the previous one.
SpectrumWriterFactory SetSpectrumWriterFactory(SpectrumWriterFactory factory);
std::unique_ptr<SpectrumWriter> MakeSpectrumWriter(const std::string& name, int dataKind);
