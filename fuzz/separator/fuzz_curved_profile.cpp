// Curved degrader profiles (*.degra) and custom shapes (*.custom) of the wedge editors.

#include "fuzz/support/FuzzDriver.h"
#include "separator/CurvedProfile.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  CurvedProfile profile;
  profile.Create(32, 20.0, 60.0, true);
  profile.SetComment(CurvedProfileBase::kEditableComment, "a seed profile");
  profile.SetThickness(1500.0);
  profile.SaveFile(nullptr, (folder / "profile.degra").string(), nullptr);
  CustomShape shape;
  shape.Create(16, 5.0, 10.0, true);
  shape.SetThickness(250.0);
  shape.SaveFile(nullptr, (folder / "shape.custom").string(), nullptr);
}

void Read(const std::filesystem::path& file) {
  CurvedProfile profile;
  if (profile.LoadFile(nullptr, file.string(), nullptr) == kProfileLoaded) profile.SetThickness(1000.0);
  CustomShape shape;
  shape.LoadFile(nullptr, file.string(), nullptr);
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.degra", nullptr, WriteSeeds, Read};
