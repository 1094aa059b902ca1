#pragma once
// Transform3D: a 3-D affine transform, a 3 x 3 linear part and a translation column, as the
// rows (m00 m01 m02 t0), (m10 m11 m12 t1), (m20 m21 m22 t2); a point p maps to M p + t.
// Rotations act on whole rows (translation included), so each one rotates what the matrix
// already does. Angles are in degrees (converted with pi taken as 3.14159265).

#include <array>
#include <span>

class Transform3D {
 public:
  using Row = std::array<double, 4>;
  Transform3D() { SetIdentity(); }

  void SetIdentity();
  // Every entry times s.
  void Scale(double s);
  // Row 0 times a, row 1 times b, row 2 times c, translations included.
  void ScaleAxes(double a, double b, double c);
  void Translate(double a, double b, double c);
  void RotateX(double degrees);
  void RotateY(double degrees);
  void RotateZ(double degrees);
  // this := other x this: first this transform, then other.
  void Compose(const Transform3D& other);
  // Each point (x, y, z) to its image, every coordinate truncated to an integer; as many
  // points as both spans hold.
  void Apply(std::span<const std::array<double, 3>> points, std::span<std::array<int, 3>> images) const;
  std::array<double, 3> Map(const std::array<double, 3>& p) const;

  const Row& operator[](int row) const { return rows_[static_cast<std::size_t>(row)]; }

 private:
  // row a := c a + s b and row b := c b - s a.
  void RotateRows(int a, int b, double degrees);

  std::array<Row, 3> rows_{};
};
