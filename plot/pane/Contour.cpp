#include "plot/pane/Contour.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "physics/LineParsing.h"
#include "physics/Paths.h"
#include "platform/win/FileLines.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/UserFileReading.h"

namespace {

constexpr double kMissing = -777;

int Sign(double v) { return (v > 0) - (v < 0); }

// A comment line of the file ("!" first): the text after the "!", ended by CR LF.
void AppendCommentLine(std::string& comment, const std::string& line) { comment += line.substr(1) + "\r\n"; }

}  // namespace

Contour::Contour(const Contour& other)
    : closed(other.closed),
      saved(other.fileTitle_.has_value()),
      points_(other.points_),
      fileTitle_(other.fileTitle_) {}

Contour::Contour(const char* path, std::string* comment) {
  if (path == nullptr) {
    count_ = kNoPath;
    return;
  }
  const win::UserTextFile file = win::OpenUserTextFile(path);
  if (!file) {
    count_ = kFileError;
    return;
  }
  fileTitle_ = FileTitle(path, false);
  std::string line;
  while (win::ReadFileLine(file.get(), line)) {
    if (!line.empty() && line.front() == '!') {
      if (comment) AppendCommentLine(*comment, line);
      continue;
    }
    double x = kMissing, y = kMissing;
    const char* rest = ReadDouble(x, line.c_str());
    if (rest == nullptr) continue;
    ReadDouble(y, rest);
    if (x != kMissing && y != kMissing) AddPoint(x, y, true);
  }
  if (comment) {
    const std::size_t size = comment->size();
    for (std::size_t i = size >= 2 ? size - 2 : 0; i < size; ++i)
      if ((*comment)[i] == '\r' || (*comment)[i] == '\n') (*comment)[i] = ' ';
  }
  closed = points_.size() >= 2;
  saved = true;
  ClearStatistics();
}

void Contour::AddPoint(double x, double y, bool inPlotUnits) {
  if (static_cast<int>(points_.size()) >= kMaxPoints) return;
  points_.push_back({x, y, inPlotUnits});
  ClearStatistics();
}

void Contour::SetPoint(int index, double x, double y, bool inPlotUnits) {
  if (IsPoint(index)) points_[index] = {x, y, inPlotUnits};
}

std::string Contour::FileText(const std::string* comment) const {
  std::string text;
  if (comment) {
    bool lineStart = true;
    for (const char c : *comment) {
      if (c == '\r') {
        text += '\r';
        lineStart = true;
      } else if (c == '\n') {
        text += "\r\n";
        lineStart = true;
      } else {
        if (lineStart && c != '!') text += '!';
        text += c;
        lineStart = false;
      }
    }
    text += "\r\n";
  }
  for (std::size_t i = 0; i < points_.size(); ++i) {
    char row[64];
    std::snprintf(row, sizeof row, "%-10.5g %-10.5g", points_[i].x, points_[i].y);
    if (i > 0) text += "\r\n";
    text += row;
  }
  return text;
}

int Contour::WriteFile(const char* path, const std::string* comment) {
  if (path == nullptr) return kNoPath;
  if (!win::WriteFileAtomically(path, FileText(comment))) return kFileError;
  fileTitle_ = FileTitle(path, false);
  saved = true;
  return 1;
}

bool Contour::IsInside(double px, double py) const {
  const int n = static_cast<int>(points_.size());
  int below = 0, above = 0, pending = 0;
  for (int i = 0; i < n; ++i) {
    const double x1 = points_[i].x, y1 = points_[i].y;
    const double x2 = points_[(i + 1) % n].x, y2 = points_[(i + 1) % n].y;
    if (std::min(x1, x2) > px || std::max(x1, x2) < px) {
      pending = 0;
      continue;
    }
    if (x1 == x2) {  // a vertical edge on the line through the point
      if (py >= std::min(y1, y2) && py <= std::max(y1, y2)) return true;
      continue;
    }
    const double a = (y1 - y2) / (x1 - x2);
    const double yl = a * px + (y1 - a * x1);
    if (yl == py) return true;
    int& counter = yl < py ? below : above;
    if (px == x1 || px == x2) {
      // Through a vertex: the two edges there count one crossing when the polygon goes on in
      // the same x direction, none when it turns back.
      if (pending == 0) {
        counter += 1;
        pending = Sign(x2 - x1);
      } else {
        counter += Sign(x2 - x1) * pending;
        pending = 0;
      }
    } else {
      counter += 2;
      pending = 0;
    }
  }
  below /= 2;
  above /= 2;
  return below > 0 && above > 0 && below % 2 == 1 && above % 2 == 1;
}
