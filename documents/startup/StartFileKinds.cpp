#include "documents/startup/StartFileKinds.h"

const std::vector<StartFileKind>& StartFileKinds() {
  static const std::vector<StartFileKind> kinds = {
      {"zad", StartKind::SetupDocument, "set-up document: opens it"},
      {"lcn", StartKind::Configuration, "configuration (the separator line): loads it"},
      {"motsec", StartKind::RaySections, "intersection file of the ray-tracing program: opens its viewer"},
      {"motrace", StartKind::RayTrace, "trace file of the ray-tracing program: opens its viewer"},
  };
  return kinds;
}
