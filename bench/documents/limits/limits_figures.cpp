// Measures the figures of the manual's limits page (doc/limits.md): each run opens a set-up
// document of setups/ with the changes of its figure, transports the nucleus with the analytical
// engine and traces it with the Monte Carlo (fixed seeds), and prints a line per measure: both
// values, their ratio (the difference for a centre) with the Monte Carlo's statistical error, and
// the ions it counted. scripts/limits.sh builds it and runs it in two processes.
//
// limits_figures <setups folder> [--long | --all] [--part i/n] [--scale factor] [--shape s]
//                [run name prefix ...]
//   --long       the long runs (far tails) instead of the quick ones; --all both
//   --part i/n   the i-th of n shares of the runs (each line then starts with the run's number,
//                by which the shares are put together again)
//   --scale f    f times each run's events (the errors shrink as 1 / sqrt(f))
//   --shape s    the energy-straggling shape of both engines ("EnerStrag_shape": 0 Gaussian,
//                1 the Moyal shape, the default) in place of the documents' own
//   prefixes     only the runs whose names begin with one of them
//
// limits_figures --list
//   prints the key of every line of both tiers' tables, with its tier ("quick" or "long"),
//   without measuring; fails when two lines share a key

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bench/documents/limits/LimitsFigures.h"

namespace {

struct Arguments {
  std::string setups;
  bool quick = true, slow = false;
  int part = 1, parts = 1;
  double scale = 1;
  std::optional<int> shape;
  std::vector<std::string> prefixes;
  bool valid = false;
};

Arguments Parse(int argc, char** argv) {
  Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--long" || a == "--all") {
      arguments.quick = a == "--all";
      arguments.slow = true;
    } else if (a == "--part" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%d/%d", &arguments.part, &arguments.parts) != 2) return arguments;
    } else if (a == "--scale" && i + 1 < argc) {
      arguments.scale = std::atof(argv[++i]);
    } else if (a == "--shape" && i + 1 < argc) {
      const std::string value = argv[++i];
      if (value != "0" && value != "1") return arguments;
      arguments.shape = value == "1" ? 1 : 0;
    } else if (arguments.setups.empty()) {
      arguments.setups = a;
    } else {
      arguments.prefixes.push_back(a);
    }
  }
  arguments.valid = !arguments.setups.empty() && arguments.parts >= 1 && arguments.part >= 1 &&
                    arguments.part <= arguments.parts && arguments.scale > 0;
  return arguments;
}

bool Chosen(const FigureRun& run, const Arguments& arguments) {
  if (!(run.tier == Tier::kQuick ? arguments.quick : arguments.slow)) return false;
  if (arguments.prefixes.empty()) return true;
  for (const std::string& p : arguments.prefixes)
    if (run.name.rfind(p, 0) == 0) return true;
  return false;
}

// The share (from 0) of each chosen run, -1 for the others: the runs by their events, the largest
// first, each to the share with the fewest events so far.
std::vector<int> Shares(const std::vector<FigureRun>& runs, const Arguments& arguments) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < runs.size(); ++i)
    if (Chosen(runs[i], arguments)) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return runs[a].events > runs[b].events; });
  std::vector<double> load(static_cast<std::size_t>(arguments.parts), 0.0);
  std::vector<int> share(runs.size(), -1);
  for (std::size_t i : order) {
    const auto lightest = static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
    share[i] = static_cast<int>(lightest);
    load[lightest] += runs[i].events;
  }
  return share;
}

// Every line's key with its run's tier; 1 when a key is not unique.
int ListKeys() {
  std::set<std::string> keys;
  int twice = 0;
  for (const FigureRun& run : LimitsFigureRuns())
    for (const Measure& m : run.measures) {
      const std::string key = MeasureKey(run, m);
      if (!keys.insert(key).second) {
        std::fprintf(stderr, "the key %s names two lines\n", key.c_str());
        ++twice;
      }
      std::printf("%s %s\n", key.c_str(), run.tier == Tier::kQuick ? "quick" : "long");
    }
  return twice == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--list") return ListKeys();
  const Arguments arguments = Parse(argc, argv);
  if (!arguments.valid) {
    std::fprintf(stderr,
                 "usage: %s <setups folder> [--long | --all] [--part i/n] [--scale factor] [--shape 0|1] "
                 "[run name prefix ...]\n       %s --list\n",
                 argv[0], argv[0]);
    return 2;
  }
  LimitsModel model(arguments.setups, arguments.shape);
  if (!model.Started()) {
    std::fprintf(stderr, "the model did not start (data files of the build?)\n");
    return 1;
  }
  const std::vector<FigureRun>& runs = LimitsFigureRuns();
  const std::vector<int> shares = Shares(runs, arguments);
  const bool numbered = arguments.parts > 1;
  if (!numbered || arguments.part == 1) std::printf("%s%s\n", numbered ? "000 " : "", FigureTableHead().c_str());
  int failures = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (shares[i] != arguments.part - 1) continue;
    std::string error;
    const std::clock_t start = std::clock();
    const std::vector<FigureRow> rows = MeasureRun(model, runs[i], arguments.scale, error);
    std::fprintf(stderr, "%-34s %6.1f s\n", runs[i].name.c_str(), static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    if (!error.empty()) {
      std::fprintf(stderr, "%s: %s\n", runs[i].name.c_str(), error.c_str());
      ++failures;
    }
    for (const FigureRow& row : rows) {
      if (numbered) std::printf("%03zu ", i + 1);
      std::printf("%s\n", FigureTableLine(row).c_str());
    }
    std::fflush(stdout);
  }
  return failures == 0 ? 0 : 1;
}
