#pragma once
// Single-particle levels of the spherical shell model with spin-orbit splitting: the orbitals
// (n, l) of the oscillator shells n = 0..9, each split into j = l - 1/2 and j = l + 1/2, and the
// sublevels in the order in which protons or neutrons fill them. Tells in which orbital the
// k-th nucleon of one kind sits ("1 f 7/2     [8/8]": the 8th of 8 places of 1f7/2).

#include <memory>
#include <string>
#include <vector>

class Level;

// One spin-orbit sublevel j of an orbital.
class Sublevel {
 public:
  Sublevel(const Level& level, double j);

  const std::string& GetText() const { return text_; }
  double GetJ() const { return j_; }
  int GetTwoJ() const { return static_cast<int>(2 * j_ + 0.5); }
  int GetDegeneracy() const { return degeneracy_; }
  // Nucleons up to and including this sublevel in the filling order.
  int GetCumulativeCount() const { return cumulativeCount_; }
  const Level& GetLevel() const { return level_; }

  void SetCumulativeCount(int count) { cumulativeCount_ = count; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  // A string, not a fixed buffer: "1 j 15/2     [16/16]" alone is 20 characters.
  std::string text_;
  double j_;
  int degeneracy_;  // 2j + 1
  int cumulativeCount_ = 0;
  const Level& level_;
};

// One orbital: oscillator quantum number n, radial number nr = (n - l) / 2 + 1 and orbital
// angular momentum l, with its sublevels.
class Level {
 public:
  Level(int n, int l);
  ~Level();
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  int GetN() const { return n_; }
  int GetRadialNumber() const { return radialNumber_; }
  int GetL() const { return l_; }
  // "%d %c": radial number and the letter of l ("1 d").
  const std::string& GetText() const { return text_; }
  // j = l - 1/2 (none for l = 0) and j = l + 1/2.
  Sublevel* GetLowerSublevel() const { return lower_.get(); }
  Sublevel* GetUpperSublevel() const { return upper_.get(); }

  // Levels alive in the process.
  static int GetLiveCount() { return liveCount_; }

 private:
  int n_;
  int radialNumber_;
  int l_;
  std::string text_;
  std::unique_ptr<Sublevel> lower_;
  std::unique_ptr<Sublevel> upper_;
  static int liveCount_;
};

// Letter of orbital angular momentum l = 0..10 ("spdfghijlmn"); '?' outside.
char OrbitalLetter(int l);

class Shell {
 public:
  // The 30 orbitals of n = 0..9 and the 55 sublevels in filling order.
  Shell();

  int GetLevelCount() const { return static_cast<int>(levels_.size()); }
  const Level& GetLevel(int i) const { return *levels_[static_cast<std::size_t>(i)]; }
  int GetSublevelCount() const { return static_cast<int>(filling_.size()); }
  const Sublevel& GetSublevel(int i) const { return *filling_[static_cast<std::size_t>(i)]; }

  // Appends a sublevel to the filling order; its cumulative count follows the previous one.
  void Push(Sublevel& sublevel);
  // The sublevel of the k-th nucleon (k = 1..200), its text rewritten as
  // "%s %d/2     [%d/%d]" with the level text, 2j, the place in the sublevel and the
  // degeneracy; null for k outside 1..200.
  Sublevel* GetLevelOfNucleon(int k);

 private:
  // The orbital (radial number, l).
  Level& FindLevel(int radialNumber, int l);

  std::vector<std::unique_ptr<Level>> levels_;
  std::vector<Sublevel*> filling_;
};

// The process-wide shell-model object, built on first use.
Shell& GlobalShell();
