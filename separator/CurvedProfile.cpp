#include "separator/CurvedProfile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "distributions/distribution.h"
#include "numerics/NoValue.h"
#include "physics/FormatText.h"
#include "physics/LineParsing.h"
#include "platform/win/FileLines.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/UserFileReading.h"
#include "platform/win/WriteFailure.h"

namespace {

constexpr double kMinX0 = 0.005;     // [mm]
constexpr double kMinLength = 0.01;  // [mm]
constexpr int kDefaultPointCount = -1;

// The range limits; a value that is no number takes the limit.
double ClampX0(double x0) { return std::isnan(x0) ? kMinX0 : std::max(x0, kMinX0); }
double ClampLength(double L) { return std::isnan(L) ? kMinLength : std::max(L, kMinLength); }

std::unique_ptr<distribution> CopyOf(const std::unique_ptr<distribution>& d) {
  return d ? std::make_unique<distribution>(*d) : nullptr;
}

// The line begins (after separators) with an integer.
bool HasLeadingInteger(const std::string& line) {
  const char* item = SkipSeparators(line.c_str());
  if (item == nullptr) return false;
  if (*item == '-' || *item == '+') ++item;
  return std::isdigit(static_cast<unsigned char>(*item)) != 0;
}

// Reads one number of a data row; false when the row has no further item.
bool ReadRowValue(double& out, const char*& p) {
  if (SkipSeparators(p) == nullptr) return false;
  p = ReadDouble(out, p);
  return true;
}

}  // namespace

CurvedProfileBase::CurvedProfileBase(int kind) : kind_(kind) {}

CurvedProfileBase::CurvedProfileBase(const CurvedProfileBase& other) : kind_(other.kind_) {
  Assign(other);
}

CurvedProfileBase& CurvedProfileBase::operator=(const CurvedProfileBase& other) {
  if (this != &other) Assign(other);
  return *this;
}

CurvedProfileBase::~CurvedProfileBase() = default;

void CurvedProfileBase::Clear() {
  height_.reset();
  thickness_.reset();
  tangent_.reset();
  comments_.reset();
}

void CurvedProfileBase::Create(int n, double x0, double L, bool clearFirst) {
  if (clearFirst) Clear();
  if (n <= 0) n = kDefaultPointCount;
  x0_ = ClampX0(x0);
  length_ = ClampLength(L);
  const double low = -x0_;
  const double high = length_ - x0_;
  height_ = std::make_unique<distribution>(low, high, n, "thick", "micron");
  thickness_ = std::make_unique<distribution>(low, high, n, "tangens", "abstract");
  tangent_ = std::make_unique<distribution>(low, high, n, "height", "mm");
}

bool CurvedProfileBase::SetRange(double x0, double L) {
  if (!height_) return false;
  x0_ = ClampX0(x0);
  length_ = ClampLength(L);
  for (distribution* d : {height_.get(), thickness_.get(), tangent_.get()}) {
    if (d != nullptr) d->SetRange(-x0_, length_ - x0_);
  }
  return true;
}

void CurvedProfileBase::Assign(const CurvedProfileBase& other) {
  if (this == &other) return;
  Clear();
  height_ = CopyOf(other.height_);
  thickness_ = CopyOf(other.thickness_);
  tangent_ = CopyOf(other.tangent_);
  kind_ = other.kind_;
  comments_ = other.comments_;
  referenceThickness_ = other.referenceThickness_;
  x0_ = other.x0_;
  length_ = other.length_;
  maxHeight_ = other.maxHeight_;
  slopeAngle_ = other.slopeAngle_;
}

const std::string* CurvedProfileBase::SetComment(int index, const char* text) {
  if (index < 0 || index >= kCommentLines || text == nullptr) return nullptr;
  if (!comments_) comments_.emplace();
  std::string line(text);
  if (line.size() > 1 && line.back() == '\n') line.pop_back();
  if (index == kEditableComment && line.size() >= kEditableCommentSize) {
    line.resize(kEditableCommentSize - 1);
  }
  std::string& slot = (*comments_)[static_cast<std::size_t>(index)];
  slot = std::move(line);
  return &slot;
}

const std::string* CurvedProfileBase::GetComment(int index) const {
  if (!comments_ || index < 0 || index >= kCommentLines) return nullptr;
  return &(*comments_)[static_cast<std::size_t>(index)];
}

void CurvedProfileBase::SetThickness(double t) {
  t = std::fabs(t);
  slopeAngle_ = 0.0;
  referenceThickness_ = t;
  maxHeight_ = 0.0;
  if (!tangent_ || !thickness_ || !height_) return;

  maxHeight_ = height_->GetMaxValue();
  const int n = thickness_->GetLastIndex();
  // Path length through a surface of slope tan: 1 / cos(atan(tan)).
  for (int i = 0; i <= n; ++i) {
    const double c = std::cos(std::atan(tangent_->GetValue(i)));
    thickness_->SetValue(i, std::fabs(c) < 1e-10 ? 1e10 : 1.0 / c);
  }
  double atCentre = thickness_->ValueAtX(0.0, 3);
  if (!(atCentre > 1e-7)) atCentre = 1e-7;
  for (int i = 0; i <= n; ++i) thickness_->ScaleBinNonNegative(i, t / atCentre);
  if (kind_ == kProfileCurved) referenceThickness_ = thickness_->GetMinValue();

  const double low = thickness_->GetXLow();
  const double high = thickness_->GetXHigh();
  x0_ = -low;
  length_ = ClampLength(high - low);

  // Slope [micron/mm -> 1e-3] between the neighbours of the point nearest the centre.
  const int k = thickness_->NearestIndex(0.0);
  const int a = std::max(k - 1, 0);
  const int b = std::min(k + 1, n);
  const double dx = std::max(thickness_->GetBinX(b) - thickness_->GetBinX(a), 0.01);
  const double slope = (thickness_->GetValue(b) - thickness_->GetValue(a)) * 0.001 / dx;
  slopeAngle_ = 1000.0 * std::atan(slope);
}

std::string CurvedProfileBase::FileText() const {
  std::string text;
  if (comments_) {
    for (const std::string& line : *comments_) text += "; " + line + "\n";
  }
  text += ";========================== curved degrader ===============================\n";
  text += "; N\tX(mm)\tThick(um)\tH(mm)\tTan(reduced)\n";
  if (!height_ || !thickness_ || !tangent_) return text;
  for (int i = 0; i <= height_->GetLastIndex(); ++i) {
    text += FormatText("%d\t%.4f\t%.4f\t%.4f\t%.5g\n", i, thickness_->GetBinX(i),
                   thickness_->GetValue(i), height_->GetValue(i), tangent_->GetValue(i));
  }
  return text;
}

int CurvedProfileBase::SaveFile(win::HWND window, const std::string& path, std::ostream* out,
                                win::LinkAtName link) const {
  const std::string text = FileText();
  if (out != nullptr) {
    *out << text;
    return out->good() ? 1 : -1;
  }
  if (!win::WriteFileAtomically(path, text, link)) {
    win::MessageBox(window, win::WriteFailureText("SAVE FILE: Can't open \nCURVED DEGRADER\nfile for \"wedge\" block!", path),
                    path, win::MB_OK | win::MB_ICONERROR);
    return kProfileCannotOpen;
  }
  return kProfileLoaded;
}

int CurvedProfileBase::LoadFile(win::HWND window, const std::string& path, std::istream* in) {
  if (in != nullptr) return ReadStream(window, path, *in);
  std::string refusal;
  const std::optional<std::string> text = win::ReadUserFile(path, kLargestFileBytes, &refusal);
  if (!text) {
    win::MessageBox(window, "Can't open\nCURVED DEGRADER\nfile for \"wedge\" block!\n" + refusal, path,
                    win::MB_OK | win::MB_ICONERROR);
    return kProfileCannotOpen;
  }
  std::istringstream file(*text);
  return ReadStream(window, path, file);
}

int CurvedProfileBase::ReadStream(win::HWND window, const std::string& path, std::istream& in) {
  std::string line;
  if (!win::ReadStreamLine(in, line)) return kProfileEmptyFile;
  if (line.empty() || line[0] != ';' || line.find("Version ") == std::string::npos) {
    win::MessageBox(window, "It is not curved\nprofile file!", path,
                    win::MB_OK | win::MB_ICONERROR);
    return kProfileNotProfileFile;
  }

  Clear();
  for (int i = 0; i < kCommentLines; ++i) {
    if (i > 0 && !win::ReadStreamLine(in, line)) return kProfileShortHeader;
    SetComment(i, line.size() > 2 ? line.c_str() + 2 : "");
  }
  const std::string& columns = *GetComment(4);
  if (columns.empty()) return kProfileNoColumnLine;
  if (columns[0] != 'N') return kProfileBadColumnLine;
  const std::string& sizes = *GetComment(5);
  if (sizes.empty()) return kProfileNoSizeLine;

  int n = 0;
  double x0 = kNoValue;
  double L = kNoValue;
  const char* p = ReadInt(n, sizes.c_str());
  p = ReadDouble(x0, p);
  p = ReadDouble(L, p);
  p = ReadDouble(maxHeight_, p);
  ReadDouble(referenceThickness_, p);
  if (n < kMinPoints || n > kMaxPoints) return kProfileBadPointCount;
  for (const double value : {x0, L, maxHeight_, referenceThickness_})
    if (!std::isfinite(value)) return kProfileBadPointCount;
  Create(n, x0, L, false);
  return ReadRows(in);
}

int CurvedProfileBase::ReadRows(std::istream& in) {
  const int n = height_->GetLastIndex();
  int rows = 0;
  int row = 0;
  std::string line;
  while (rows <= n) {
    if (!win::ReadStreamLine(in, line)) return -(10 + row);
    if ((!line.empty() && line[0] == ';') || !HasLeadingInteger(line)) continue;
    const char* p = ReadInt(row, line.c_str());
    if (row < 0 || row > n) return kProfileBadRowNumber;
    double position = 0.0;  // follows from the range; read only to pass it
    double thickness = 0.0;
    double height = 0.0;
    double tangent = kNoValue;
    if (!ReadRowValue(position, p) || !std::isfinite(position)) return -(200 + row);
    if (!ReadRowValue(thickness, p) || !std::isfinite(thickness)) return -(300 + row);
    if (!ReadRowValue(height, p) || !std::isfinite(height)) return -(400 + row);
    ReadRowValue(tangent, p);
    if (!std::isfinite(tangent)) tangent = kNoValue;
    thickness_->SetValue(row, thickness);  // a negative value is stored as 0
    height_->SetValue(row, height);
    tangent_->SetBinValue(row, tangent);
    ++rows;
  }
  return kProfileLoaded;
}
