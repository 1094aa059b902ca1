#include "physics/reactions/ShellLevels.h"

#include <stdexcept>

int Level::liveCount_ = 0;

namespace {

// "%s %d/2": the level text and 2j ("1 d 5/2").
std::string SublevelText(const Level& level, int twoJ) {
  return level.GetText() + " " + std::to_string(twoJ) + "/2";
}

// The filling order of the spherical shell model with spin-orbit coupling (Mayer and Jensen,
// "Elementary Theory of Nuclear Shell Structure", Wiley 1955), up to 440 nucleons: radial
// number, l and 2j of each sublevel.
struct FillingEntry {
  int radialNumber;
  int l;
  int twoJ;
};
constexpr FillingEntry kFillingOrder[] = {
    {1, 0, 1},  {1, 1, 3},  {1, 1, 1}, {1, 2, 5}, {2, 0, 1},  {1, 2, 3},  {1, 3, 7},  {2, 1, 3},
    {1, 3, 5},  {2, 1, 1},  {1, 4, 9}, {1, 4, 7}, {2, 2, 5},  {2, 2, 3},  {3, 0, 1},  {1, 5, 11},
    {1, 5, 9},  {2, 3, 7},  {2, 3, 5}, {3, 1, 3}, {3, 1, 1},  {1, 6, 13}, {2, 4, 9},  {3, 2, 5},
    {1, 6, 11}, {2, 4, 7},  {4, 0, 1}, {3, 2, 3}, {1, 7, 15}, {1, 7, 13}, {2, 5, 11}, {2, 5, 9},
    {3, 3, 7},  {3, 3, 5},  {4, 1, 3}, {4, 1, 1}, {1, 8, 17}, {1, 8, 15}, {2, 6, 13}, {2, 6, 11},
    {3, 4, 9},  {3, 4, 7},  {4, 2, 5}, {4, 2, 3}, {5, 0, 1},  {1, 9, 19}, {1, 9, 17}, {2, 7, 15},
    {2, 7, 13}, {3, 5, 11}, {3, 5, 9}, {4, 3, 7}, {4, 3, 5},  {5, 1, 3},  {5, 1, 1},
};

constexpr int kHighestOscillatorShell = 9;
constexpr int kHighestNucleonAsked = 200;

}  // namespace

char OrbitalLetter(int l) {
  static constexpr char kLetters[] = "spdfghijlmn";
  return l >= 0 && l <= 10 ? kLetters[l] : '?';
}

Sublevel::Sublevel(const Level& level, double j)
    : j_(j), degeneracy_(static_cast<int>(2 * j + 1.5)), level_(level) {
  text_ = SublevelText(level, GetTwoJ());
}

Level::Level(int n, int l) : n_(n), radialNumber_((n - l) / 2 + 1), l_(l) {
  text_ = std::to_string(radialNumber_) + " " + OrbitalLetter(l);
  if (l >= 1) lower_ = std::make_unique<Sublevel>(*this, l - 0.5);
  upper_ = std::make_unique<Sublevel>(*this, l + 0.5);
  ++liveCount_;
}

Level::~Level() { --liveCount_; }

Shell::Shell() {
  for (int n = 0; n <= kHighestOscillatorShell; ++n)
    for (int l = n % 2; l <= n; l += 2) levels_.push_back(std::make_unique<Level>(n, l));
  for (const FillingEntry& entry : kFillingOrder) {
    Level& level = FindLevel(entry.radialNumber, entry.l);
    Sublevel* sublevel =
        entry.twoJ == 2 * entry.l + 1 ? level.GetUpperSublevel() : level.GetLowerSublevel();
    Push(*sublevel);
  }
}

Level& Shell::FindLevel(int radialNumber, int l) {
  for (auto& level : levels_)
    if (level->GetRadialNumber() == radialNumber && level->GetL() == l) return *level;
  throw std::logic_error("shell-model orbital outside n = 0..9");
}

void Shell::Push(Sublevel& sublevel) {
  const int before = filling_.empty() ? 0 : filling_.back()->GetCumulativeCount();
  sublevel.SetCumulativeCount(before + sublevel.GetDegeneracy());
  filling_.push_back(&sublevel);
}

Sublevel* Shell::GetLevelOfNucleon(int k) {
  if (k < 1 || k > kHighestNucleonAsked) return nullptr;
  int before = 0;
  for (Sublevel* sublevel : filling_) {
    if (sublevel->GetCumulativeCount() >= k) {
      sublevel->SetText(SublevelText(sublevel->GetLevel(), sublevel->GetTwoJ()) + "     [" +
                        std::to_string(k - before) + "/" +
                        std::to_string(sublevel->GetDegeneracy()) + "]");
      return sublevel;
    }
    before = sublevel->GetCumulativeCount();
  }
  return nullptr;
}

Shell& GlobalShell() {
  static Shell shell;
  return shell;
}
