// The writes of the nuclide database dialog on a copy of the full nuclide database: a save
// (the nucleus's record found and rewritten in place) and an added record (appended, then the
// whole file sorted by rewriting it through a temporary file), with the delete that undoes it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "BuildPaths.h"
#include "physics/Celement.h"
#include "physics/NuclideDatabase.h"

namespace {

// A private copy of the built database, opened for writing, removed at the end.
class DatabaseCopy {
 public:
  DatabaseCopy()
      : file_(std::filesystem::temp_directory_path() / ("orso-bench-" + std::to_string(::getpid()) + ".dbf")) {
    std::filesystem::copy_file(std::filesystem::path(ORSO_BIN_DIR) / "orso2013.dbf", file_,
                               std::filesystem::copy_options::overwrite_existing);
    NuclideDatabase.filename = file_.string();
    opened_ = d_open(NuclideDatabase) == kDbfOk && NuclideDatabase.access_mode == kDbfAccessReadWrite;
  }
  ~DatabaseCopy() {
    d_close(NuclideDatabase);
    std::filesystem::remove(file_);
  }
  bool Opened() const { return opened_; }

 private:
  std::filesystem::path file_;
  bool opened_ = false;
};

// What a save in record mode writes: fields 5, 6, 8 .. 16 and 18 .. 22 of 208Pb.
void BM_SaveRecord(benchmark::State& state) {
  DatabaseCopy copy;
  if (!copy.Opened()) {
    state.SkipWithError("the nuclide database could not be copied and opened");
    return;
  }
  const Celement lead(82, 126);
  for (auto _ : state) {
    if (!FindNuclideRecord(lead)) state.SkipWithError("no record of 208Pb");
    for (int field : {5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22}) {
      std::string text;
      d_getfld(NuclideDatabase, field, text);
      d_putfld(NuclideDatabase, field, text);
    }
    benchmark::DoNotOptimize(d_putrec(NuclideDatabase, NuclideDatabase.current_record));
  }
  state.counters["records"] = NuclideDatabase.record_count;
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMillisecond);

// An added record with the sorting rewrite, then its delete (a second rewrite).
void BM_AddAndDeleteRecord(benchmark::State& state) {
  DatabaseCopy copy;
  if (!copy.Opened()) {
    state.SkipWithError("the nuclide database could not be copied and opened");
    return;
  }
  for (auto _ : state) {
    d_addrec(NuclideDatabase);
    d_blank(NuclideDatabase);
    d_putfld(NuclideDatabase, 1, "199000");  // Z 199, N 0: sorts near the end
    d_putrec(NuclideDatabase, NuclideDatabase.current_record);
    d_sorting(NuclideDatabase);
    d_delrec(NuclideDatabase);
  }
  state.counters["records"] = NuclideDatabase.record_count;
}
BENCHMARK(BM_AddAndDeleteRecord)->Unit(benchmark::kMillisecond);

}  // namespace
