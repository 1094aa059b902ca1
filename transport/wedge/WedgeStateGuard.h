#pragma once
// Keeps what a computation on a wedge changes for the while and puts it back when it goes out
// of scope, however the computation ends: the slope angle and profile mode, and on request the
// material (thickness) and the slit of one plane.

#include <memory>
#include <optional>

#include "physics/Compound.h"
#include "separator/BlockWedge.h"
#include "separator/SlitOne.h"

class WedgeStateGuard {
 public:
  explicit WedgeStateGuard(BLOCK_Wedge& wedge)
      : wedge_(wedge), slopeAngle_(wedge.GetSlopeAngle()), profileMode_(wedge.GetProfileMode()) {}
  WedgeStateGuard(const WedgeStateGuard&) = delete;
  WedgeStateGuard& operator=(const WedgeStateGuard&) = delete;
  ~WedgeStateGuard() { Restore(); }

  void KeepMaterial() { material_ = std::make_unique<Compound>(wedge_.GetMaterial()); }
  void KeepSlit(int plane) {
    plane_ = plane;
    slit_.emplace(wedge_.GetComponent(plane).slit);
  }

  // Material first, while the wedge is still homogeneous, so that no profile is rescaled.
  void Restore() {
    if (material_) wedge_.GetMaterial().Assign(*material_);
    if (slit_) wedge_.GetComponent(plane_).slit.CopyFrom(*slit_);
    wedge_.SetSlopeAngle(slopeAngle_);
    wedge_.SetShapeKind(profileMode_);
  }

 private:
  BLOCK_Wedge& wedge_;
  double slopeAngle_;
  int profileMode_;
  std::unique_ptr<Compound> material_;
  std::optional<s_slit_one> slit_;
  int plane_ = 0;
};
