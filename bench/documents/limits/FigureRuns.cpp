// The runs behind the figures of doc/limits.md, in the page's order. The example's line: the
// target, the first dipole (1), the wedge (2), the second dipole (3), the Wien filter (4) and the
// detectors up to the end of the line (-1); the short lines: the first dipole (1), a drift (2),
// the last dipole (3). Each run's events give the statistical errors the page states.

#include <array>
#include <tuple>
#include <initializer_list>
#include <utility>

#include "bench/documents/limits/LimitsFigures.h"
#include "montecarlo/ParameterKinds.h"
#include "physics/Celement.h"
#include "separator/SlitPair.h"

namespace {

using Beam = std::array<double, 6>;
constexpr Beam kExampleBeam{1.5, 3.3, 1.5, 3.3, 0, 0.15};
constexpr Beam kWideBeam{4, 6, 4, 6, 0, 0.5};
constexpr Beam kNoWidth{0, 0, 0, 0, 0, 0};

constexpr int kDrift = 2;
constexpr int kLastDipole = 3;

using Nuclei = std::initializer_list<std::pair<int, int>>;

// One run per nucleus, named "<prefix>-<nucleus>".
void AddRuns(std::vector<FigureRun>& runs, const std::string& prefix, const std::string& document,
             const SetupChanges& changes, Nuclei nuclei, int events, const std::vector<Measure>& measures,
             Tier tier = Tier::kQuick) {
  for (const auto& [Z, N] : nuclei) {
    std::string nucleus = Celement(Z, N).GetName(0);
    nucleus.erase(0, nucleus.find_first_not_of(' '));
    runs.push_back({prefix + "-" + nucleus, document, changes, Z, N, events, measures, tier});
  }
}

// The spreads of momentum, position and angle behind a block.
std::vector<Measure> SpreadsBehind(int block) {
  return {Width(kKindMomentum, block), Width(kKindX, block), Width(kKindXAngle, block), Width(kKindY, block),
          Width(kKindYAngle, block)};
}

std::vector<FigureRun> Runs() {
  std::vector<FigureRun> runs;
  const std::string example = "48Ca_example.zad";
  constexpr Tier kLong = Tier::kLong;

  // --- Slits in a dispersive plane ---
  // The momentum spread behind the first dipole's slits of +-3 mm, and the positions behind the
  // second dipole, which those slits select with the momenta.
  AddRuns(runs, "d1-3mm", example, {.firstSlit = 3}, {{16, 26}, {15, 25}, {17, 27}}, 30000,
          {Through(kFirstDipole), Width(kKindMomentum, kFirstDipole), Width(kKindX, kSecondDipole)});
  AddRuns(runs, "d1-3mm-78Kr", "78Kr_72Se.zad", {.firstSlit = 3}, {{34, 38}, {35, 39}, {36, 40}}, 10000,
          {Width(kKindMomentum, kBehindTarget), Through(kFirstDipole), Width(kKindMomentum, kFirstDipole)});
  AddRuns(runs, "d1-3mm-124Xe", "124Xe_110Sn.zad", {.firstSlit = 3, .settingZ = 50, .settingN = 64},
          {{50, 64}, {51, 65}}, 10000, {Through(kFirstDipole), Width(kKindMomentum, kFirstDipole)});
  // The second dipole's slits of +-10 mm behind thick degraders, and the vertical angles behind
  // it, which the straggling in the wedge makes.
  const std::vector<Measure> secondDipole = {Through(kSecondDipole), Width(kKindMomentum, kSecondDipole),
                                             Width(kKindYAngle, kSecondDipole)};
  AddRuns(runs, "d2-800", example, {.degrader = 800}, {{16, 26}}, 20000, secondDipole);
  AddRuns(runs, "d2-1500", example, {.degrader = 1500}, {{16, 26}}, 40000, secondDipole);
  AddRuns(runs, "d2-2000", example, {.degrader = 2000}, {{16, 26}}, 60000, secondDipole);
  AddRuns(runs, "d2-2000", example, {.degrader = 2000}, {{14, 24}, {15, 25}, {17, 27}}, 40000, secondDipole);
  AddRuns(runs, "d2-2000", example, {.degrader = 2000}, {{15, 24}}, 300000, secondDipole, kLong);
  // The example as it is: the spreads behind the second dipole and at the end of the line, the
  // angles behind the target, the transmission of the line; 44Ar on the tail of its momenta.
  {
    std::vector<Measure> measures = SpreadsBehind(kSecondDipole);
    for (const Measure& m : SpreadsBehind(kEndOfLine))
      if (m.kind != kKindMomentum) measures.push_back(m);
    measures.push_back(Width(kKindXAngle, kBehindTarget));
    measures.push_back(Share(kSecondDipole));
    measures.push_back(Through(kEndOfLine));
    measures.push_back(Rate());
    AddRuns(runs, "example", example, {}, {{14, 24}, {15, 24}, {15, 25}, {15, 26}, {16, 26}, {16, 27}, {17, 26}, {17, 27}},
            10000, measures);
  }
  // 44Ar: where its momenta behind the target lie, and those that the first dipole passes.
  AddRuns(runs, "example", example, {}, {{18, 26}}, 60000,
          {Through(kFirstDipole), Through(kEndOfLine), Centre(kKindMomentum, kBehindTarget),
           Width(kKindMomentum, kBehindTarget), Centre(kKindMomentum, kFirstDipole)});
  // Slits off a focus: behind them, 0.1 m and 1 m further on, and where a dipole images the
  // target again.
  for (const auto& [name, document, position, angle] :
       {std::tuple{"off-focus-x", "48Ca_slits_off_focus_x.zad", kKindX, kKindXAngle},
        {"off-focus-y", "48Ca_slits_off_focus_y.zad", kKindY, kKindYAngle}})
    AddRuns(runs, name, document, {}, {{16, 26}}, 12000,
            {Share(kDrift), Width(position, kDrift), Width(angle, kDrift), Width(position, kDrift + 1),
             Width(position, kDrift + 2), Width(position, kDrift + 3), Width(angle, kDrift + 3)});
  // A beam as wide as the slits of +-2 mm at the first dipole, and the example's beam, with
  // degraders of 200, 800 and 2000 micron; the 40Ar line on 1000 and 1800 mg/cm2.
  const std::vector<Measure> behindSlits = {Through(kFirstDipole), Through(kWedge), Through(kSecondDipole),
                                            Width(kKindMomentum, kFirstDipole), Width(kKindMomentum, kWedge),
                                            Width(kKindMomentum, kSecondDipole), Rms(kKindMomentum, kSecondDipole)};
  for (const auto& [thickness, micron, wide, narrow] :
       {std::tuple{"200", 200.0, 60000, 40000}, {"800", 800.0, 100000, 40000}, {"2000", 2000.0, 100000, 60000}}) {
    AddRuns(runs, std::string("wide-") + thickness, example, {.beam = kWideBeam, .degrader = micron, .firstSlit = 2},
            {{16, 26}}, wide, behindSlits);
    AddRuns(runs, std::string("beam-") + thickness, example, {.degrader = micron, .firstSlit = 2}, {{16, 26}}, narrow,
            behindSlits);
  }
  AddRuns(runs, "40Ar-1000", "40Ar_36S.zad", {.degrader = 800, .firstSlit = 2}, {{16, 20}}, 10000, behindSlits);
  for (const auto& [thickness, micron, events] : {std::tuple{"200", 200.0, 40000}, {"800", 800.0, 60000}, {"1500", 1500.0, 100000}})
    AddRuns(runs, std::string("40Ar-1800-") + thickness, "40Ar_36S.zad",
            {.target = 1800, .degrader = micron, .firstSlit = 2}, {{16, 20}}, events, behindSlits);
  // With 2000 micron also the energy of 36S behind the wedge and its momenta behind the slits.
  std::vector<Measure> nearItsRange = behindSlits;
  nearItsRange.push_back(Energy(kWedge));
  nearItsRange.push_back(Centre(kKindMomentum, kSecondDipole));
  AddRuns(runs, "40Ar-1800-2000", "40Ar_36S.zad", {.target = 1800, .degrader = 2000, .firstSlit = 2}, {{16, 20}},
          800000, nearItsRange, kLong);
  // Neighbours whose image at the second dipole lies beyond its slits: +-1 mm at the first
  // dipole and 800 micron in the wedge; without the second dipole's slits their positions there;
  // with the example's 200 micron. The 136Xe and 58Ni lines alike.
  const std::vector<Measure> throughSecond = {Share(kSecondDipole), Through(kSecondDipole)};
  const SetupChanges neighbours{.degrader = 800, .firstSlit = 1};
  AddRuns(runs, "tail-800", example, neighbours, {{15, 25}, {17, 26}, {17, 27}}, 300000, throughSecond, kLong);
  AddRuns(runs, "tail-800", example, neighbours, {{15, 26}}, 600000, throughSecond, kLong);
  AddRuns(runs, "tail-800", example, neighbours, {{14, 24}, {16, 25}}, 2000000, throughSecond, kLong);
  AddRuns(runs, "tail-800-open", example, {.degrader = 800, .firstSlit = 1, .secondSlitsOpen = true},
          {{14, 24}, {16, 25}}, 100000,
          {Width(kKindX, kSecondDipole), Rms(kKindX, kSecondDipole), Centre(kKindX, kSecondDipole)}, kLong);
  AddRuns(runs, "tail-200", example, {.firstSlit = 1}, {{15, 25}, {15, 26}, {17, 26}, {17, 27}}, 100000, throughSecond,
          kLong);
  AddRuns(runs, "tail-800-136Xe", "136Xe_132Sn.zad", neighbours, {{49, 80}, {51, 84}}, 30000, throughSecond);
  AddRuns(runs, "tail-800-136Xe", "136Xe_132Sn.zad", neighbours, {{48, 83}, {47, 78}, {49, 79}, {51, 85}}, 500000,
          throughSecond, kLong);
  AddRuns(runs, "tail-800-58Ni", "58Ni_54Co.zad", neighbours, {{27, 27}}, 10000, throughSecond);
  AddRuns(runs, "tail-800-58Ni", "58Ni_54Co.zad", neighbours, {{26, 27}}, 600000, throughSecond, kLong);

  // --- A wedge of constant slope ---
  const std::vector<Measure> line = {Through(kSecondDipole), Through(kEndOfLine)};
  for (const auto& [name, slope] : {std::pair{"slope-2", 2.0}, {"slope-3", 3.0}, {"slope-1.5", 1.5}})
    AddRuns(runs, name, example, {.degrader = 800, .slope = slope}, {{15, 25}, {15, 26}, {16, 26}, {17, 26}, {17, 27}},
            30000, line);
  const std::vector<Measure> image = {Centre(kKindX, kSecondDipole), Width(kKindX, kSecondDipole)};
  AddRuns(runs, "image-2", example, {.degrader = 800, .slope = 2, .secondSlitsOpen = true}, {{16, 26}}, 400000, image,
          kLong);
  AddRuns(runs, "image-flat", example, {.degrader = 800, .secondSlitsOpen = true}, {{16, 26}}, 400000, image, kLong);
  AddRuns(runs, "path", example, {.degrader = 800}, {{16, 26}}, 2000, {PathExcess(kFirstDipole)});
  AddRuns(runs, "far-flat", example, {.degrader = 800}, {{14, 24}, {16, 25}}, 10000, line);
  AddRuns(runs, "far-2", example, {.degrader = 800, .slope = 2}, {{14, 24}, {16, 25}}, 60000, line);
  AddRuns(runs, "far-1.5", example, {.degrader = 800, .slope = 1.5}, {{14, 24}, {16, 25}}, 300000, line, kLong);
  AddRuns(runs, "slope-136Xe", "136Xe_132Sn.zad", {.degrader = 1000, .slope = 1.6},
          {{48, 82}, {49, 82}, {50, 82}, {51, 82}, {52, 82}}, 10000, line);
  AddRuns(runs, "slope-40Ar", "40Ar_36S.zad", {.degrader = 800, .slope = 1.5}, {{15, 19}, {16, 20}, {17, 20}, {17, 21}},
          10000, line);
  AddRuns(runs, "far-40Ar-flat", "40Ar_36S.zad", {.degrader = 800}, {{14, 18}, {15, 18}}, 10000, line);
  AddRuns(runs, "far-40Ar-1.5", "40Ar_36S.zad", {.degrader = 800, .slope = 1.5}, {{14, 18}}, 60000, line);
  AddRuns(runs, "far-40Ar-1.5", "40Ar_36S.zad", {.degrader = 800, .slope = 1.5}, {{15, 18}}, 300000, line, kLong);
  const SetupChanges iron{.degrader = 800, .settingZ = 26, .settingN = 27};
  AddRuns(runs, "slope-58Ni", "58Ni_54Co.zad", {.degrader = 800, .slope = 1.5, .settingZ = 26, .settingN = 27},
          {{26, 27}, {25, 27}, {27, 27}}, 10000, line);
  AddRuns(runs, "flat-58Ni", "58Ni_54Co.zad", iron, {{27, 27}}, 20000, line);
  // Heavy beams at their best slope, the wedge 0.3 of the setting fragment's range: the
  // neighbours whose images at the second dipole lie beside its slits, and where those that pass
  // lie there. 124Xe (300 MeV/u, 1500 mg/cm2, 110Sn, 1560 micron) and 238U (345 MeV/u,
  // 1000 mg/cm2, 200Hg, 1869 micron).
  const std::vector<Measure> besideSlits = {Through(kSecondDipole), Through(kEndOfLine), Centre(kKindX, kSecondDipole),
                                            Width(kKindX, kSecondDipole)};
  const Nuclei xenonNeighbours{{48, 58}, {49, 58}, {51, 62}, {52, 62}};
  AddRuns(runs, "best-124Xe", "124Xe_110Sn.zad", {.degrader = 1560, .slope = 2.5}, xenonNeighbours, 60000, besideSlits);
  AddRuns(runs, "flat-124Xe", "124Xe_110Sn.zad", {.degrader = 1560}, xenonNeighbours, 40000, line);
  const Nuclei uraniumNeighbours{{78, 116}, {80, 116}, {82, 124}};
  AddRuns(runs, "best-238U", "238U_200Hg.zad", {.degrader = 1869, .slope = 2.5}, uraniumNeighbours, 40000, line);
  // Their whole images at the second dipole, its slits open: where they lie and how wide they are.
  AddRuns(runs, "best-124Xe-open", "124Xe_110Sn.zad", {.degrader = 1560, .slope = 2.5, .secondSlitsOpen = true},
          xenonNeighbours, 10000, image);
  AddRuns(runs, "best-238U-open", "238U_200Hg.zad", {.degrader = 1869, .slope = 2.5, .secondSlitsOpen = true},
          uraniumNeighbours, 10000, image);
  // The same with ten times the events (errors of 1 to 2 %, with either straggling shape); and
  // without the wedge, where the image of 194Pt at the second dipole is the image of the beam
  // spot, the shares of that image beyond 2 and 2.7 of its widths.
  AddRuns(runs, "best-124Xe-long", "124Xe_110Sn.zad", {.degrader = 1560, .slope = 2.5}, xenonNeighbours, 600000, line,
          kLong);
  AddRuns(runs, "best-238U-long", "238U_200Hg.zad", {.degrader = 1869, .slope = 2.5}, uraniumNeighbours, 400000, line,
          kLong);
  AddRuns(runs, "spot-image-238U", "238U_200Hg.zad", {.degrader = 0, .secondSlitsOpen = true}, {{78, 116}}, 400000,
          {Width(kKindX, kSecondDipole), Below(kKindX, kSecondDipole, -8), Below(kKindX, kSecondDipole, -6),
           Above(kKindX, kSecondDipole, 6), Above(kKindX, kSecondDipole, 8)});

  // --- The end of a range ---
  // The beam itself (48Ca at 140 MeV/u behind 10 mg/cm2 of beryllium, no momentum spread) into
  // the example's silicon detector as thick as its mean range there and -10 to 2 widths of its
  // range distribution, which the range straggling makes; a further 4 mg/cm2 of silicon behind
  // it. The energy arriving, the layer's thickness and the width of the depth distribution, the
  // share it passes, the share that leaves it apart from reactions and the share of the depth
  // distribution beyond it, the angles behind it. A light beam, 12C at the same energy per
  // nucleon, alike up to its range.
  const std::vector<Measure> rangeEnd = {Energy(kFirstDetector - 1),     Thickness(kFirstDetector),
                                         DepthWidth(kFirstDetector),      Share(kFirstDetector),
                                         Leaving(kFirstDetector),         DepthBeyond(kFirstDetector),
                                         Share(kSecondDetector),          Width(kKindXAngle, kFirstDetector)};
  auto intoTheRange = [](int Z, int N, double widths, double energy = 0, int element = 0) {
    return SetupChanges{.beam = Beam{1.5, 3.3, 1.5, 3.3, 0, 0}, .beamZ = Z, .beamN = N, .beamEnergy = energy,
                        .target = 10, .settingZ = Z, .settingN = N, .rangeWidths = widths, .nextLayer = 4,
                        .rangeLayerElement = element};
  };
  for (const auto& [name, widths] : {std::pair{"range-end-10", -10.0}, {"range-end-3", -3.0}, {"range-end-1", -1.0},
                                     {"range-end+0", 0.0}, {"range-end+1", 1.0}, {"range-end+2", 2.0}})
    AddRuns(runs, name, example, intoTheRange(20, 28, widths), {{20, 28}}, 20000, rangeEnd);
  for (const auto& [name, widths] :
       {std::pair{"range-end-12C-10", -10.0}, {"range-end-12C-3", -3.0}, {"range-end-12C-1", -1.0},
        {"range-end-12C+0", 0.0}})
    AddRuns(runs, name, example, intoTheRange(6, 6, widths), {{6, 6}}, 20000, rangeEnd);
  // Other ions and energies, where the Monte Carlo's Moyal draw stops ions before their range
  // (42S and 48Ca at 60 and 140 MeV/u, 238U at 140 and 345 MeV/u, light ions), and heavy metal:
  // tantalum in place of the silicon.
  const std::vector<Measure> stopped = {Energy(kFirstDetector - 1), Thickness(kFirstDetector), Share(kFirstDetector)};
  const std::vector<std::pair<const char*, double>> fromTen = {{"-10", -10.0}, {"-3", -3.0}, {"-1", -1.0}, {"+0", 0.0}};
  const std::vector<std::pair<const char*, double>> fromThree(fromTen.begin() + 1, fromTen.end());
  const std::vector<std::pair<const char*, double>> fromOne(fromTen.begin() + 2, fromTen.end());
  constexpr int kTantalum = 73;
  for (const auto& [Z, N, energy, element, depths] :
       {std::tuple{16, 26, 60.0, 0, &fromTen}, {16, 26, 140.0, 0, &fromThree}, {20, 28, 60.0, 0, &fromThree},
        {92, 146, 140.0, 0, &fromTen}, {92, 146, 345.0, 0, &fromTen}, {2, 2, 140.0, 0, &fromThree},
        {3, 4, 140.0, 0, &fromThree}, {8, 8, 140.0, 0, &fromThree}, {20, 28, 140.0, kTantalum, &fromOne},
        {92, 146, 140.0, kTantalum, &fromOne}, {92, 146, 345.0, kTantalum, &fromOne}})
    for (const auto& [suffix, widths] : *depths) {
      const std::string name = std::string("range-end") + suffix + (element == kTantalum ? "-Ta-" : "-") +
                               std::to_string(static_cast<int>(energy)) + "MeV";
      AddRuns(runs, name, example, intoTheRange(Z, N, widths, energy, element), {{Z, N}}, 20000, stopped);
    }

  // --- Angular acceptances, the beam's profile ---
  for (const auto& [name, slit] : {std::pair{"beam-profile-1mm", 1.0}, {"beam-profile-2mm", 2.0}})
    AddRuns(runs, name, "48Ca_dipoles.zad",
            {.beam = kExampleBeam, .target = 100, .firstSlit = slit, .settingZ = 20, .settingN = 28}, {{20, 28}}, 10000,
            {Share(kFirstDipole)});
  const std::vector<Measure> acceptance = {Share(kFirstDipole), Width(kKindXAngle, kFirstDipole),
                                           Width(kKindYAngle, kFirstDipole), Width(kKindY, kFirstDipole)};
  for (const auto& [name, size, shape, vertical] :
       {std::tuple{"ellipse-17", 17.45, kShapeEllipse, 0.0}, {"rectangle-17", 17.45, kShapeSlits, 0.0},
        {"ellipse-10", 10.0, kShapeEllipse, 0.0}, {"rectangle-10", 10.0, kShapeSlits, 0.0},
        {"ellipse-20x6", 20.0, kShapeEllipse, 6.0}})
    AddRuns(runs, name, "48Ca_dipoles.zad",
            {.firstAcceptance = size, .firstAcceptanceShape = shape, .firstAcceptanceY = vertical}, {{16, 26}}, 10000,
            acceptance);
  AddRuns(runs, "no-acceptance", "48Ca_dipoles.zad", {}, {{16, 26}}, 10000, {Width(kKindY, kFirstDipole)});

  // --- The momentum spread of the target, its tails ---
  const std::vector<Measure> tail = {Through(kBehindTarget), Through(kLastDipole)};
  const SetupChanges krypton77{.settingZ = 36, .settingN = 41};
  auto onTail = [&](const Beam& beam, double target, double widths) {
    SetupChanges changes = krypton77;
    changes.beam = beam;
    changes.target = target;
    changes.tailWidths = widths;
    return changes;
  };
  AddRuns(runs, "tail-3-180", "78Kr_dipoles.zad", onTail(kNoWidth, 180, 3), {{36, 41}}, 400000, tail);
  AddRuns(runs, "tail-3-180-spread", "78Kr_dipoles.zad", onTail(Beam{0, 0, 0, 0, 0, 0.5}, 180, 3), {{36, 41}}, 400000,
          tail);
  AddRuns(runs, "tail-3-1000-beam", "78Kr_dipoles.zad", onTail(kExampleBeam, 0, 3), {{36, 41}}, 60000, tail);
  AddRuns(runs, "tail-3.5-1000", "78Kr_dipoles.zad", onTail(kNoWidth, 0, 3.5), {{36, 41}}, 500000, tail, kLong);
  AddRuns(runs, "tail-3.5-1000-beam", "78Kr_dipoles.zad", onTail(kExampleBeam, 0, 3.5), {{36, 40}, {36, 41}}, 500000,
          tail, kLong);
  // Ions that stop in the target from every depth at their mean momentum.
  AddRuns(runs, "stopping", "48Ca_dipoles.zad", {.target = 2500, .firstAcceptance = 10}, {{18, 26}}, 1000000,
          {Through(kBehindTarget), Through(kFirstDipole)}, kLong);
  AddRuns(runs, "stopping-beam", "48Ca_dipoles.zad", {.beam = kExampleBeam, .target = 2500, .firstAcceptance = 10},
          {{18, 26}}, 1000000, {Through(kBehindTarget), Through(kFirstDipole)}, kLong);
  // The spot behind the target.
  const std::vector<Measure> spot = {Width(kKindX, kBehindTarget)};
  AddRuns(runs, "spot", "48Ca_dipoles.zad", {}, {{20, 27}, {16, 26}}, 10000, spot);
  AddRuns(runs, "spot", "78Kr_dipoles.zad", {}, {{36, 40}}, 10000, spot);
  AddRuns(runs, "spot-divergent", "78Kr_dipoles.zad", {.beam = Beam{0, 3.3, 0, 3.3, 0, 0.15}}, {{36, 40}}, 10000, spot);
  AddRuns(runs, "spot", "238U_dipoles.zad", {}, {{92, 144}}, 10000, spot);
  AddRuns(runs, "spot", "136Xe_dipoles.zad", {}, {{54, 81}}, 10000, spot);
  // Settings on the tail with the blocks' angular acceptances in use.
  AddRuns(runs, "acceptances", example, {.acceptances = true}, {{18, 26}}, 60000,
          {Through(kFirstDipole), Through(kEndOfLine)});
  AddRuns(runs, "acceptances-long", example, {.acceptances = true}, {{18, 26}}, 400000,
          {Through(kFirstDipole), Through(kEndOfLine)}, kLong);
  // A layer's angular straggling: the beam through 1000 mg/cm2 of carbon.
  AddRuns(runs, "carbon", "48Ca_thick_stripper.zad", {}, {{20, 28}}, 10000,
          {Width(kKindXAngle, kBehindTarget), Width(kKindX, kEndOfLine), Width(kKindXAngle, kEndOfLine)});
  return runs;
}

}  // namespace

const std::vector<FigureRun>& LimitsFigureRuns() {
  static const std::vector<FigureRun> runs = Runs();
  return runs;
}
