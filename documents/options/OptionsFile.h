#pragma once
// Option files (*.lopt): every calculation, model, display and tool setting in an INI-form
// file, apart from the set-up documents. The keys are the rows of OptionKeyTable.h.
//
// Names without a drive colon that do not begin with two backslashes lie in the options
// folder of the work folder; other names are used unchanged.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// What a read changed beyond the stored values.
struct OptionsReadResult {
  bool massTablesRebuilt = false;  // the mass keys gave a new model code
  bool pointCountChanged = false;  // the number of distribution points in force changed
};

// The options folder: the work folder with "options" appended.
std::string OptionsFolder();
// The path of an option-file name (see above).
std::filesystem::path ResolveOptionsPath(const std::string& name);
// The default option file: entry 45 of the file-name table, resolved.
std::filesystem::path DefaultOptionsFilePath();

// Sets every setting of the key table from the file, each key missing from it to its default
// (a missing file gives every default). Then the number of distribution points in force
// becomes "NPcharge_states" in charge-state mode, else "NPsimple"; a different number goes to
// the distribution-points service. The file's existence is not tested.
OptionsReadResult ReadOptionsFile(const std::string& name);

// Writes every group (writeAll) or only the groups marked in MakeDefaultMask, which are then
// cleared. Without a name the groups go to the default option file ("Make default" means
// the default file; never a name taken from a document); a default name beginning with "?"
// means no file: nothing is written and the mask is kept. A given name is used unchanged.
// Keys and lines that are not written stay in the file. Returns false when the file could not
// be written: it is then unchanged and the mask is kept.
bool WriteOptionsFile(const std::optional<std::filesystem::path>& name, bool writeAll);

// Changes the number of distribution points in force (the application shell installs the
// service that also rebuilds the distributions made so far). Without one, NP and the
// distributions' default count are set.
using DistributionPointsService = std::function<void(int points)>;
void SetDistributionPointsService(DistributionPointsService service);
// The change itself, through the service when one is installed (the option and set-up readers).
void ChangeDistributionPoints(int points);
