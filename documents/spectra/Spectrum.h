#pragma once
// A spectrum file: one- or two-dimensional channel contents in one of the text, binary and
// macro forms that acquisition and analysis programs exchange. G_spectre describes one file
// (dimension, form, data kind, handle); SpectrumRange and SpectrumHeader are the two records
// every header reader fills. The form code is the zero-based index of the form in the file
// dialog's filter list of its dimension.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Data kinds of the channel contents.
enum SpectrumKind { kKindWord = 0, kKindLong = 1, kKindFloat = 2, kKindDouble = 3 };

// Result of every successful text reader, and the handle mark of a text file whose header was
// read.
inline constexpr int kSpectrumOk = 777;

// Form codes.
namespace spectrum_form {
// One-dimensional.
inline constexpr int k1dAsciiTxt = 0, k1dAsciiDat = 1, k1dVedrAscii = 2, k1dVedrBinary = 3,
                     k1dTorva = 4, k1dRoot = 5;
// Two-dimensional.
inline constexpr int k2dVedrAscii = 0, k2dVedrBinary = 1, k2dSurpher = 2, k2dTorva = 3,
                     k2dAsciiTxt = 4, k2dAsciiDat = 5, k2dRoot = 6;
}  // namespace spectrum_form

// The file-dialog filters of the two dimensions ('|'-separated description and pattern).
extern const char* const kSpectrumFilter1D;
extern const char* const kSpectrumFilter2D;

// Name written in VEDR ASCII files and header code of a data kind.
const char* SpectrumKindName(int kind);
const char* SpectrumKindCode(int kind);

class G_spectre {
 public:
  G_spectre(int dimension, int form, int kind);
  ~G_spectre();
  G_spectre(const G_spectre&) = delete;
  G_spectre& operator=(const G_spectre&) = delete;

  void Configure(int dimension, int form, int kind);
  // Sets the form and the data kind that form has in the current dimension.
  void SetForm(int form);
  // Sets the dimension and form 0 (with its kind).
  void SetDimension(int dimension);
  // Copies dimension, form, kind, file name and the three texts (not the handle).
  void CopyFrom(const G_spectre& other);

  void SetFileName(const char* name) { fileName_ = name ? name : ""; }
  void SetFileNameString(const std::string& name) { fileName_ = name; }
  const char* GetFileName() const { return fileName_.c_str(); }
  const std::string& GetFileNameString() const { return fileName_; }

  // Stores the value when no file is held; returns the handle held afterwards.
  int SetHandle(int handle);
  int GetHandle() const { return handle_; }
  // Closes a held binary file; the handle becomes -3.
  void CloseFile();

  int GetForm() const { return form_; }
  int GetKind() const { return kind_; }
  int GetDimension() const { return dimension_; }
  int GetBytesPerValue() const { return bytesPerValue_; }

  bool Is1D() const { return dimension_ == 1; }
  bool Is2D() const { return dimension_ == 2; }
  bool IsBinary() const { return binary_ != 0; }
  bool IsText() const { return binary_ == 0; }
  bool IsVedrAscii() const;
  bool IsVedrBinary() const;
  bool IsTorva() const;
  bool IsRoot1D() const { return Is1D() && form_ == spectrum_form::k1dRoot; }
  bool IsRoot2D() const { return Is2D() && form_ == spectrum_form::k2dRoot; }
  bool IsRoot() const { return IsRoot1D() || IsRoot2D(); }

  // Histogram name, x title and y title of macro files (absent: null).
  const char* GetName() const { return name_ ? name_->c_str() : nullptr; }
  const char* GetXTitle() const { return xTitle_ ? xTitle_->c_str() : nullptr; }
  const char* GetYTitle() const { return yTitle_ ? yTitle_->c_str() : nullptr; }
  void SetName(std::string_view text) { name_ = std::string(text); }
  void SetXTitle(std::string_view text) { xTitle_ = std::string(text); }
  void SetYTitle(std::string_view text) { yTitle_ = std::string(text); }

 private:
  void UpdateDerived();

  std::optional<std::string> name_;
  std::optional<std::string> xTitle_;
  std::optional<std::string> yTitle_;
  int form_ = 0;
  int kind_ = kKindWord;
  int dimension_ = 2;
  int binary_ = 0;
  int bytesPerValue_ = 2;
  int handle_ = -2;
  std::string fileName_;
};

// Counts and limits of a spectrum; 200 bytes on file (the SURPHER header), little-endian:
// 4 bytes not interpreted, x count and y count (unsigned 16-bit), x min, x max, y min, y max
// (doubles), 160 bytes not interpreted. The uninterpreted bytes are kept as read.
struct SpectrumRange {
  static constexpr int kSize = 200;
  std::uint16_t xCount = 0;
  std::uint16_t yCount = 0;
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  std::array<unsigned char, 4> lead{};
  std::array<unsigned char, 160> tail{};

  void ToBytes(unsigned char* out) const;
  void FromBytes(const unsigned char* in);
};

// The 260-byte header of the TORVA form, kept as its bytes (blanks where nothing is set;
// integers little-endian). The named accessors give its fields.
struct SpectrumHeader {
  static constexpr int kSize = 260;
  std::array<unsigned char, kSize> bytes;

  SpectrumHeader() { bytes.fill(' '); }

  std::int32_t Int32At(int offset) const;
  void SetInt32At(int offset, std::int32_t value);
  std::int16_t Int16At(int offset) const;
  void SetInt16At(int offset, std::int16_t value);
  // The bytes of a field as text (blanks kept); SetText pads with blanks and cuts at size.
  std::string TextAt(int offset, int size) const;
  void SetTextAt(int offset, int size, std::string_view text);

  int RunNumber() const { return Int32At(2); }
  int XCount() const { return Int32At(106); }
  int YCount() const { return Int32At(110); }
  int XMin() const { return Int32At(114); }
  int YMin() const { return Int32At(118); }
  int XMax() const { return Int32At(122); }
  int YMax() const { return Int32At(126); }
  std::string Name() const { return TextAt(50, 16); }
  std::string XTitle() const { return TextAt(210, 16); }
  std::string YTitle() const { return TextAt(226, 16); }
  std::string KindCode() const { return TextAt(102, 3); }
  // Counts as given, limits truncated to integers.
  void SetCountsAndLimits(const SpectrumRange& range);
};

// A header field's text up to its first blank (titles and names on plots).
std::string UpToFirstBlank(std::string_view text);

// The process-wide current spectrum: the records every header reader fills, its channel widths
// (axis units per channel) and the run counter of built headers (1..9999).
struct CurrentSpectrumState {
  SpectrumRange range;
  SpectrumHeader header;
  double xChannelWidth = 1;
  double yChannelWidth = 1;
  int Nrun = 100;
};
CurrentSpectrumState& CurrentSpectrum();
// Back to the start-up state (tests).
void ResetCurrentSpectrum();
