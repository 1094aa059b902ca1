#include "models/NuclideCodeTables.h"

#include "physics/Celement.h"

NuclideCodeTable IsoTable;
NuclideCodeTable DiscoveryTable;
NuclideCodeTable IsoFileTable;

namespace {

// Characters from 'C' on are codes the chart's readers do not know.
constexpr int kFirstUncappedCode = 'C' - '0';

bool InRange(int Z, int N) { return Z >= 0 && Z <= kCodeTableMaxZ && N >= 0 && N <= kCodeTableMaxN; }

int SetCode(NuclideCodeTable& table, const Celement& nucleus, int code) {
  if (InRange(nucleus.GetZ(), nucleus.GetN())) {
    table.At(nucleus.GetZ(), nucleus.GetN()) = static_cast<char>('0' + code);
  }
  return nucleus.GetN();
}

int ReadCode(const NuclideCodeTable& table, int Z, int N, bool capped) {
  if (!InRange(Z, N)) return 0;
  const int index = Z * kCodeTableColumns + N;
  if (index < 1 || index > kCodeTableSize - 1) return -1;
  const int code = table.At(Z, N) - '0';
  return capped && code >= kFirstUncappedCode ? 0 : code;
}

}  // namespace

void ResetNuclideCodeTables() {
  IsoTable.Clear();
  DiscoveryTable.Clear();
  IsoFileTable.Clear();
}

int SetIsoTableCode(const Celement& nucleus, int code) { return SetCode(IsoTable, nucleus, code); }
int SetIsoTableCode2(const Celement& nucleus, int code) {
  return SetCode(DiscoveryTable, nucleus, code);
}

int GetIsoTableCodeZN(int Z, int N) { return ReadCode(IsoTable, Z, N, true); }
bool IsBoundOnChart(int Z, int N) {
  const int code = GetIsoTableCodeZN(Z, N);
  return code > kCodeNotInChart && code != kCodeUnbound;
}
int GetIsoTableCode(const Celement& nucleus) {
  return GetIsoTableCodeZN(nucleus.GetZ(), nucleus.GetN());
}
int GetIsoTableCode2ZN(int Z, int N) { return ReadCode(DiscoveryTable, Z, N, true); }
int GetIsoTableCode2(const Celement& nucleus) {
  return GetIsoTableCode2ZN(nucleus.GetZ(), nucleus.GetN());
}
int GetIsoFileTableCodeZN(int Z, int N) { return ReadCode(IsoFileTable, Z, N, false); }
int GetIsoFileTableCode(const Celement& nucleus) {
  return GetIsoFileTableCodeZN(nucleus.GetZ(), nucleus.GetN());
}
