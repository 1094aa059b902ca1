#pragma once
// The three text reports of an abrasion-ablation run, written as the nodes are processed:
// the cross sections (".lcs", ".lcr" for a fusion run), the nucleus balance per channel
// (".lpd") and the fission cross sections (".lfcs"). A report whose file cannot be opened is
// switched off and the run goes on without it.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class AbraAbla;
class Celement;
class ManagementAbrationAblation;

// The report kinds.
enum AbrasionAblationReport { kReportCrossSections = 0, kReportBalance = 1, kReportFission = 2 };
inline constexpr int kAbrasionAblationReports = 3;

// The default path of a report of the run mode in the folder: mode 0 "AAAZZ_aaazz.lcs" (emitter
// and target nucleus), mode 1 "f<compound name>.lcr", mode 2 "s_AAAZZ_aaazz.lcs", mode 3
// "s_AAAZZ_file.lcs" (the largest A and Z of the initial set).
std::string DefaultReportPath(const std::string& folder, int report, int runMode,
                              const Celement& emitter, int targetA, int targetZ);

class AbrasionAblationReports {
 public:
  // Opens each report with a path (an empty path: the report is off) and writes its header.
  // fullVersion: the cross-section report with its parent, daughter and excitation columns.
  AbrasionAblationReports(const std::string (&paths)[kAbrasionAblationReports], bool fullVersion);
  ~AbrasionAblationReports();
  AbrasionAblationReports(const AbrasionAblationReports&) = delete;
  AbrasionAblationReports& operator=(const AbrasionAblationReports&) = delete;

  bool IsOn(int report) const { return files_[report] != nullptr; }
  // The path of a report that is on, else empty.
  const std::string& Path(int report) const;

  // The rows of a processed node.
  void WriteRows(const AbraAbla& node);
  // The footers; then the files are closed.
  void Close(const ManagementAbrationAblation& run);

 private:
  void WriteHeaders();

  using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
  std::vector<File> files_;
  std::string paths_[kAbrasionAblationReports];
  bool fullVersion_;
  // The channels of the balance report's column groups (switched on when the report opened).
  std::vector<int> parentColumns_;
  std::vector<int> daughterColumns_;
};
