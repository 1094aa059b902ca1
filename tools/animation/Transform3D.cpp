/*
 * Keeps an affine map as three rows of four numbers and changes it in place. Each scaling,
 * translation, rotation or Compose acts after what the matrix already does, so call order matters:
 * translating by 1 and then scaling by 2 sends 0 to 2, the reverse order sends it to 1. Map
 * evaluates the rows for one point, and Apply runs Map over a span of points.
 */
#include "tools/animation/Transform3D.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265;  // as the animation has always converted its angles

}  // namespace

void Transform3D::SetIdentity() {
  rows_ = {Row{1, 0, 0, 0}, Row{0, 1, 0, 0}, Row{0, 0, 1, 0}};
}

void Transform3D::Scale(double s) {
  for (Row& row : rows_)
    for (double& v : row) v *= s;
}

void Transform3D::ScaleAxes(double a, double b, double c) {
  const double factors[3] = {a, b, c};
  for (std::size_t i = 0; i < 3; ++i)
    for (double& v : rows_[i]) v *= factors[i];
}

void Transform3D::Translate(double a, double b, double c) {
  rows_[0][3] += a;
  rows_[1][3] += b;
  rows_[2][3] += c;
}

void Transform3D::RotateRows(int a, int b, double degrees) {
  const double angle = degrees * kPi / 180.0;
  const double c = std::cos(angle), s = std::sin(angle);
  Row& first = rows_[static_cast<std::size_t>(a)];
  Row& second = rows_[static_cast<std::size_t>(b)];
  for (std::size_t j = 0; j < 4; ++j) {
    // Both old entries are read first, because the second assignment still needs the unrotated u.
    const double u = first[j], v = second[j];
    first[j] = c * u + s * v;
    second[j] = c * v - s * u;
  }
}

// The order of the row pair sets the sense of rotation: 90 degrees takes (0, 0, 1) to (0, 1, 0)
// here, and (1, 0, 0) to (0, 1, 0) in RotateZ.
void Transform3D::RotateX(double degrees) { RotateRows(1, 2, degrees); }
void Transform3D::RotateY(double degrees) { RotateRows(0, 2, degrees); }
void Transform3D::RotateZ(double degrees) { RotateRows(1, 0, degrees); }

void Transform3D::Compose(const Transform3D& other) {
  // Built apart from rows_, which every sum still reads; this also lets other be this same object.
  std::array<Row, 3> result{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 4; ++j) {
      double sum = j == 3 ? other.rows_[i][3] : 0.0;
      for (std::size_t k = 0; k < 3; ++k) sum += other.rows_[i][k] * rows_[k][j];
      result[i][j] = sum;
    }
  }
  rows_ = result;
}

std::array<double, 3> Transform3D::Map(const std::array<double, 3>& p) const {
  std::array<double, 3> image{};
  for (std::size_t i = 0; i < 3; ++i)
    image[i] = rows_[i][0] * p[0] + rows_[i][1] * p[1] + rows_[i][2] * p[2] + rows_[i][3];
  return image;
}

void Transform3D::Apply(std::span<const std::array<double, 3>> points, std::span<std::array<int, 3>> images) const {
  const std::size_t n = std::min(points.size(), images.size());
  for (std::size_t p = 0; p < n; ++p) {
    const std::array<double, 3> image = Map(points[p]);
    // The cast cuts toward zero, so 2.9 gives 2 and -2.9 gives -2; the image must fit in an int.
    for (std::size_t i = 0; i < 3; ++i) images[p][i] = static_cast<int>(image[i]);
  }
}
