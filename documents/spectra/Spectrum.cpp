/*
 * Describes a spectrum file and converts its two header records to and from bytes. Configure and
 * SetForm both end in UpdateDerived, which keeps the binary flag and the value size in step with
 * dimension, form and kind. The records put each field at a fixed offset through PutLittle and
 * GetLittle, so the bytes do not depend on the machine. SetCountsAndLimits carries a range over
 * into a header that already states its dimension. One shared state holds the current pair of
 * records, while an open handle belongs to a single G_spectre and is closed with it.
 */
#include "documents/spectra/Spectrum.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "documents/spectra/LittleEndian.h"

const char* const kSpectrumFilter1D =
    "1D: ASCII text  (*.txt)|*.txt|1D: ASCII text  (*.dat)|*.dat|1D: VEDR ASCII  (*.spa)|*.spa|"
    "1D: VEDR binary (*.spc)|*.spc|1D: TORVA /after FTP/ (*.1d)|*.1d|"
    "1D: ROOT - TH1F (*.root)|*.root|";
// The order is that of the two-dimensional form codes and differs from the list above: ASCII text
// (*.txt) is 4 here but 0 there, so a code means nothing without its dimension.
const char* const kSpectrumFilter2D =
    "2D: VEDR ASCII  (*.spa)|*.spa|2D: VEDR binary (*.spc)|*.spc|2D: SURPHER    (*.grd)|*.grd|"
    "2D: TORVA /after FTP/ (*.2d)|*.2d*|2D: ASCII text  (*.txt)|*.txt|"
    "2D: ASCII text  (*.dat)|*.dat|2D: ROOT - TH2F (*.root)|*.root|";

namespace {

// The data kind each form stores, by form code.
constexpr int kKinds1D[] = {kKindFloat, kKindFloat, kKindLong, kKindLong, kKindLong, kKindLong};
constexpr int kKinds2D[] = {kKindWord, kKindWord, kKindFloat, kKindWord,
                            kKindWord, kKindWord, kKindWord};

}  // namespace

const char* SpectrumKindName(int kind) {
  static const char* const names[] = {"word", "long", "float", "double"};
  return names[std::clamp(kind, 0, 3)];
}

const char* SpectrumKindCode(int kind) {
  static const char* const codes[] = {"I*2", "I*4", "F*4", "D*8"};
  return codes[std::clamp(kind, 0, 3)];
}

G_spectre::G_spectre(int dimension, int form, int kind) { Configure(dimension, form, kind); }

G_spectre::~G_spectre() { CloseFile(); }

void G_spectre::Configure(int dimension, int form, int kind) {
  dimension_ = dimension;
  form_ = form;
  kind_ = kind;
  UpdateDerived();
}

// A code outside the table of the dimension is still stored, but the kind stays as it was. The
// limits 6 and 7 are the lengths of the two kind tables and have to follow them.
void G_spectre::SetForm(int form) {
  form_ = form;
  if (Is1D() && form >= 0 && form < 6) kind_ = kKinds1D[form];
  if (Is2D() && form >= 0 && form < 7) kind_ = kKinds2D[form];
  UpdateDerived();
}

void G_spectre::SetDimension(int dimension) {
  dimension_ = dimension;
  // Comes after the new dimension is set, because SetForm picks the kind table by it.
  SetForm(0);
}

void G_spectre::CopyFrom(const G_spectre& other) {
  Configure(other.dimension_, other.form_, other.kind_);
  fileName_ = other.fileName_;
  name_ = other.name_;
  xTitle_ = other.xTitle_;
  yTitle_ = other.yTitle_;
}

int G_spectre::SetHandle(int handle) {
  // Any negative value counts as no file. A handle offered while one is held is not stored, so the
  // caller still has to deal with it.
  if (handle_ < 0) handle_ = handle;
  return handle_;
}

void G_spectre::CloseFile() {
  // The mark 777 stands for a text file already read and is no descriptor, so it must not reach
  // close.
  if (handle_ >= 0 && handle_ != kSpectrumOk) ::close(handle_);
  handle_ = -3;
}

bool G_spectre::IsVedrAscii() const {
  return (Is1D() && form_ == spectrum_form::k1dVedrAscii) ||
         (Is2D() && form_ == spectrum_form::k2dVedrAscii);
}

bool G_spectre::IsVedrBinary() const {
  return (Is1D() && form_ == spectrum_form::k1dVedrBinary) ||
         (Is2D() && form_ == spectrum_form::k2dVedrBinary);
}

bool G_spectre::IsTorva() const {
  return (Is1D() && form_ == spectrum_form::k1dTorva) || (Is2D() && form_ == spectrum_form::k2dTorva);
}

void G_spectre::UpdateDerived() {
  using namespace spectrum_form;
  binary_ = (Is2D() && (form_ == k2dVedrBinary || form_ == k2dSurpher || form_ == k2dTorva)) ||
            (Is1D() && (form_ == k1dVedrBinary || form_ == k1dTorva));
  // Long and float both take 4 bytes.
  bytesPerValue_ = kind_ == kKindWord ? 2 : kind_ == kKindDouble ? 8 : 4;
}

// ---------------------------------------------------------------- records

void SpectrumRange::ToBytes(unsigned char* out) const {
  // The uninterpreted bytes go back unchanged, so a header read and written again keeps them. The
  // counted fields fill bytes 4 to 39, and out needs room for all 200.
  std::memcpy(out, lead.data(), lead.size());
  PutLittle(out + 4, xCount);
  PutLittle(out + 6, yCount);
  PutLittle(out + 8, xMin);
  PutLittle(out + 16, xMax);
  PutLittle(out + 24, yMin);
  PutLittle(out + 32, yMax);
  std::memcpy(out + 40, tail.data(), tail.size());
}

void SpectrumRange::FromBytes(const unsigned char* in) {
  std::memcpy(lead.data(), in, lead.size());
  xCount = GetLittle<std::uint16_t>(in + 4);
  yCount = GetLittle<std::uint16_t>(in + 6);
  xMin = GetLittle<double>(in + 8);
  xMax = GetLittle<double>(in + 16);
  yMin = GetLittle<double>(in + 24);
  yMax = GetLittle<double>(in + 32);
  std::memcpy(tail.data(), in + 40, tail.size());
}

std::int32_t SpectrumHeader::Int32At(int offset) const {
  return GetLittle<std::int32_t>(bytes.data() + offset);
}
void SpectrumHeader::SetInt32At(int offset, std::int32_t value) {
  PutLittle(bytes.data() + offset, value);
}
std::int16_t SpectrumHeader::Int16At(int offset) const {
  return GetLittle<std::int16_t>(bytes.data() + offset);
}
void SpectrumHeader::SetInt16At(int offset, std::int16_t value) {
  PutLittle(bytes.data() + offset, value);
}

std::string SpectrumHeader::TextAt(int offset, int size) const {
  return std::string(reinterpret_cast<const char*>(bytes.data()) + offset, size);
}

void SpectrumHeader::SetTextAt(int offset, int size, std::string_view text) {
  for (int i = 0; i < size; ++i)
    bytes[offset + i] = i < static_cast<int>(text.size()) ? text[i] : ' ';
}

namespace {
// A limit as the header's whole number; a limit that is not a number is written as 0.
std::int32_t TruncatedLimit(double value) {
  // Tested first because clamp lets a NaN through and converting it to an integer is undefined.
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}
}  // namespace

void SpectrumHeader::SetCountsAndLimits(const SpectrumRange& range) {
  // Byte 38 has to hold the dimension digit before this call; with anything but '2' the y fields
  // become 0.
  const bool twoD = bytes[38] == '2';
  SetInt32At(106, range.xCount);
  SetInt32At(110, twoD ? range.yCount : 0);
  // The header stores both minima before the maxima, unlike SpectrumRange, which keeps each axis
  // together.
  SetInt32At(114, TruncatedLimit(range.xMin));
  SetInt32At(118, twoD ? TruncatedLimit(range.yMin) : 0);
  SetInt32At(122, TruncatedLimit(range.xMax));
  SetInt32At(126, twoD ? TruncatedLimit(range.yMax) : 0);
}

std::string UpToFirstBlank(std::string_view text) {
  // The explicit length 2 makes the zero byte part of the search set. A text that begins with a
  // blank gives an empty string.
  const auto blank = text.find_first_of(" \0", 0, 2);
  return std::string(text.substr(0, blank));
}

CurrentSpectrumState& CurrentSpectrum() {
  static CurrentSpectrumState state;
  return state;
}

// Assigns into the same object, so references obtained earlier stay valid and see the start-up
// values.
void ResetCurrentSpectrum() { CurrentSpectrum() = CurrentSpectrumState{}; }
