#include "tools/calculators/ImplantedList.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "documents/startup/FileNameTable.h"
#include "physics/LineParsing.h"
#include "physics/Paths.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/WriteFailure.h"
#include "tools/calculators/Radiation.h"

int ImplantedListRows = 0;
double ImplantedListTotalRate = 0;

bool ParseImplantedRow(const std::string& line, ImplantedRow& row) {
  if (line.empty() || line[0] == '!' || line[0] == ';') return false;
  // Z and N must each be followed by a further field; a missing rate reads as -777.
  const char* next = ReadInt(row.Z, line.c_str());
  if (next == nullptr) return false;
  next = ReadInt(row.N, next);
  if (next == nullptr) return false;
  ReadDouble(row.rate, next);
  return row.Z > 0 && row.Z <= 200 && row.N >= 0 && row.N <= 200 && row.rate > 0;
}

bool ForEachImplantedRow(const std::string& path, const std::function<void(const ImplantedRow&)>& take) {
  std::ifstream file(path);
  if (!file) return false;
  std::string line;
  ImplantedRow row;
  while (std::getline(file, line))
    if (ParseImplantedRow(line, row)) take(row);
  return true;
}

int ReadImplantedList(win::HWND owner, const std::string& path) {
  int count = 0;
  double total = 0;
  const bool opened = ForEachImplantedRow(path, [&](const ImplantedRow& row) {
    total += row.rate;
    ++count;
  });
  if (!opened) {
    win::MessageBox(owner, path, "File open error!", win::MB_OK | win::MB_ICONSTOP);
    return -1;
  }
  ImplantedListTotalRate = total;
  return count;
}

std::string ImplantedListEntry() { return FileNameText(kSlotImplantedListFile); }

void SetImplantedListEntry(const std::string& path) { SetFileNameText(kSlotImplantedListFile, path); }

std::string ImplantedListFolder() { return FileNameText(kSlotDocumentsFolder); }

std::string ResolveImplantedListPath(const std::string& path) {
  std::string resolved = path;
  AppendPath(resolved, ImplantedListFolder());
  return resolved;
}

std::string StoredImplantedListPath(const std::string& path) {
  std::string stored = path;
  const std::string folder = ImplantedListFolder();
  if (!folder.empty()) RemovePathPrefix(stored, folder);
  return stored;
}

std::string DetectorRatesText(const Radiation& model, const std::vector<double>& rates) {
  std::string text = "; Z\tN\tRate\n";
  const int count = std::min(model.GetCount(), static_cast<int>(rates.size()));
  char line[96];
  for (int i = 0; i < count; ++i) {
    const double rate = rates[static_cast<std::size_t>(i)];
    if (!(rate > 0)) continue;
    const int code = model.GetCode(i);
    std::snprintf(line, sizeof line, "%d\t%d\t%.4e\n", RadiationCodeZ(code), RadiationCodeN(code), rate);
    text += line;
  }
  return text;
}

bool WriteDetectorRates(win::HWND owner, const std::string& path, const Radiation& model,
                        const std::vector<double>& rates) {
  ImplantedListRows = 0;
  ImplantedListTotalRate = 0;
  if (!win::WriteFileAtomically(path, DetectorRatesText(model, rates))) {
    win::MessageBox(owner, win::WriteFailureText("error: open file", path), FileTitle(path, true),
                    win::MB_OK | win::MB_ICONSTOP);
    return false;
  }
  const int count = std::min(model.GetCount(), static_cast<int>(rates.size()));
  for (int i = 0; i < count; ++i) {
    const double rate = rates[static_cast<std::size_t>(i)];
    if (!(rate > 0)) continue;
    ++ImplantedListRows;
    ImplantedListTotalRate += rate;
  }
  return true;
}
