/*
 * Finds peaks in the rows of a window and joins them into two-dimensional peaks. SetWindow comes
 * first, then SearchRow for the rows in order, which appends to work.linePeaks. ComputeTotals1D
 * must follow before BuildPeaks2D, because its mean sigma sets the join window; SeparatePeaks2D,
 * ComputePeaks2D and ComputeTotals2D come next, and the tables last. The row pass and the profile
 * pass along y share one finder and one work area, so each pass sets the line length, the raw
 * values and the coordinates anew. Peaks refer to each other by index, so the order of
 * work.linePeaks must not change.
 */
#include "tools/utilities/peaksearch/PeakSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <cstdlib>

#include "documents/spectra/SpectrumFiles.h"
#include "documents/spectra/TextLines.h"

// Settings and range are kept as references and must outlive the search. A y width of 0 becomes 1
// both here and in the finder, so the two agree on the scale.
PeakSearch::PeakSearch(const BiSettings& settings_, const SpectrumRange& range_, double xWidth_,
                       double yWidth_)
    : settings(settings_),
      range(range_),
      finder(work, settings_, xWidth_, yWidth_ == 0 ? 1 : yWidth_),
      xWidth(xWidth_),
      yWidth(yWidth_ == 0 ? 1 : yWidth_) {}

namespace {

// Truncated channel of an axis value, inside 0..count-1.
int WindowChannel(double value, double minimum, double width, int count) {
  // A zero width gives channel 0 instead of a division by zero. With minimum 10 and width 0.5, the
  // value 12.7 gives 5.4 and so channel 5; the clamp comes before the cast so that a huge value
  // cannot overflow the integer.
  const double channel = width != 0 ? (value - minimum) / width : 0;
  return static_cast<int>(std::clamp(std::trunc(channel), 0.0, static_cast<double>(count - 1)));
}

}  // namespace

int PeakSearch::SetWindow(const G_spectre& input) {
  root = input.IsRoot();
  const int xCount = range.xCount, yCount = std::max<int>(1, range.yCount);
  firstX = WindowChannel(settings.xmin, range.xMin, xWidth, xCount);
  lastX = WindowChannel(settings.xmax, range.xMin, xWidth, xCount);
  // In a macro form the channel that starts at xmax is left out: with minimum 0, width 1 and xmax
  // 40 the last channel is 39. The window still keeps at least one channel.
  if (root) lastX = std::max(firstX, lastX - 1);
  lastX = std::max(firstX, lastX);
  firstY = WindowChannel(settings.ymin, range.yMin, yWidth, yCount);
  lastY = WindowChannel(settings.ymax, range.yMin, yWidth, yCount);
  if (root && firstY < lastY) --lastY;
  lastY = std::max(firstY, lastY);
  // This must come before the narrowing below, since width and height are 16-bit.
  if (lastX - firstX + 1 > kLongestSearchLine || lastY - firstY + 1 > kLongestSearchLine)
    return kSearchWindowTooLarge;
  width = static_cast<std::int16_t>(lastX - firstX + 1);
  height = static_cast<std::int16_t>(lastY - firstY + 1);
  work.n = width;

  // The same line buffers serve rows and profiles along y, so they are sized for the longer of the
  // two.
  const int lineLength = std::max<int>(width, height) + 1;
  rowBuffer.assign(xCount, 0.0f);
  channelCoordinates.resize(xCount);
  profile.assign(lineLength, 0.0f);
  work.AllocateLines(lineLength);
  // Half a channel moves the coordinate to the bin centre: with minimum 0 and width 2, channel 3
  // lies at 7 instead of 6.
  const double half = root ? 0.5 : 0.0;
  for (int c = 0; c < xCount; ++c)
    channelCoordinates[c] = static_cast<float>(range.xMin + (c + half) * xWidth);
  rowCoordinates.resize(height);
  for (int r = 0; r < height; ++r)
    rowCoordinates[r] = static_cast<float>(range.yMin + (firstY + r + half) * yWidth);
  const auto finite = [](float c) { return std::isfinite(c); };
  return std::all_of(rowCoordinates.begin(), rowCoordinates.end(), finite) ? 1 : kSearchCoordinatesUnusable;
}

bool PeakSearch::SearchRow(int j, bool holdsCounts) {
  work.phase = 0;
  work.n = width;
  work.currentRow = static_cast<std::int16_t>(j);
  // This points into rowBuffer without copying, so the buffer must not be resized while the row is
  // searched.
  work.raw = rowBuffer.data() + firstX;
  // Every row of the window lies on the same channel coordinates: they are taken and checked
  // with the first row.
  if (j == 0) {
    for (int k = 0; k < width; ++k) work.coordinates[k] = channelCoordinates[firstX + k];
    rowOrder_ = finder.CoordinateOrder();
  }
  // The order starts out as kMixed, so a search that did not begin with row 0 is refused as well.
  if (rowOrder_ == LineOrder::kMixed) return false;
  // A row of zeros holds no peak: nothing to smooth or mark.
  if (!holdsCounts || std::all_of(work.raw, work.raw + width, [](float v) { return v == 0; })) return true;
  finder.SmoothLine();
  finder.ComputeSlopes();
  finder.FindLinePeaks();
  return true;
}

// ---------------------------------------------------------------- joining

void PeakSearch::OrderSeeds() {
  // Indexes are sorted instead of the peaks because LinkNeighbour relies on the list staying in
  // line order.
  seeds_.resize(work.linePeaks.size());
  std::iota(seeds_.begin(), seeds_.end(), 0);
  // An area that is no number (from contents that are none) comes last.
  const auto area = [this](int i) {
    // A NaN compares false with everything, which would break the consistent ordering the sort
    // requires.
    const double a = work.linePeaks[i].area;
    return std::isnan(a) ? -std::numeric_limits<double>::infinity() : a;
  };
  std::stable_sort(seeds_.begin(), seeds_.end(), [&](int a, int b) { return area(a) > area(b); });
  nextSeed_ = 0;
}

// The position moves forward without ever going back. That works because an owner, once set, does
// not return to -1, even when its joined peak is dropped.
int PeakSearch::LargestFreePeak() {
  while (nextSeed_ < seeds_.size() && work.linePeaks[seeds_[nextSeed_]].owner != -1) ++nextSeed_;
  return nextSeed_ < seeds_.size() ? seeds_[nextSeed_] : -1;
}

// Writes into slot memberCount without advancing it; LinkNeighbour advances it first. The join
// window moves along with the newest member, so a slanting ridge can be followed: centroid 50 and
// mean sigma 2 accept centroids strictly between 48 and 52.
void PeakSearch::AddMember(int p) {
  Peak2D& peak = Building();
  if (static_cast<int>(peak.members.size()) <= memberCount) peak.members.resize(memberCount + 1);
  peak.members[memberCount] = static_cast<std::int16_t>(p);
  current = p;
  work.linePeaks[p].owner = static_cast<std::int16_t>(peaks2D.size() - 1);
  peak.lastMember = memberCount;
  joinLow = work.linePeaks[p].centroid - meanSigma1D;
  joinHigh = work.linePeaks[p].centroid + meanSigma1D;
}

int PeakSearch::LinkBelow() { return LinkNeighbour(-1); }

int PeakSearch::LinkAbove() { return LinkNeighbour(+1); }

// The free peak on the line `step` lines below (-1) or above (+1) the current member, k = 1
// to bi_step lines away, whose centroid lies inside the join window nearest to the current
// centroid (the first of equal distances); the first k that gives one ends the search.
int PeakSearch::LinkNeighbour(int step) {
  const LinePeak& from = work.linePeaks[current];
  const int last = work.LastLinePeak();
  for (int k = 1; k <= settings.bi_step; ++k) {
    const int line = from.line + step * k;
    // No line beyond the first and the last holds a peak (the list is in line order).
    if (line < work.linePeaks[0].line || line > work.linePeaks[last].line) break;
    int best = -1;
    double bestDistance = 0;
    // The list is in line order: lower lines stand before, higher lines after.
    for (int i = current + step; i >= 0 && i <= last && (work.linePeaks[i].line - line) * step <= 0; i += step) {
      const LinePeak& p = work.linePeaks[i];
      if (p.line != line || p.owner != -1 || p.centroid <= joinLow || p.centroid >= joinHigh) continue;
      const double distance = std::abs(p.centroid - from.centroid);
      if (best < 0 || distance < bestDistance) {
        best = i;
        bestDistance = distance;
      }
    }
    if (best >= 0) {
      ++memberCount;
      AddMember(best);
      return best;
    }
  }
  return -1;
}

void PeakSearch::SortMembers() {
  Peak2D& peak = Building();
  std::sort(peak.members.begin(), peak.members.begin() + memberCount + 1);
}

bool PeakSearch::KeepPeak2D(int& lastIndex) {
  Peak2D& peak = peaks2D[lastIndex];
  // lastMember is one less than the member count, so minbipeak 2 asks for at least three lines.
  const bool longEnough = peak.lastMember >= settings.minbipeak;
  if (longEnough && lastIndex <= kPeak2DCapacity - 2) return true;
  if (longEnough) peaks2DFull = true;
  // The shift marks members of a dropped peak as used but not owned by a live peak: owner 3
  // becomes 10003, above any index the capacity allows and still within 16 bits. It must come
  // before the erase, which ends the life of the referenced peak.
  for (int m = 0; m <= peak.lastMember; ++m) work.linePeaks[peak.members[m]].owner += 10000;
  peaks2D.erase(peaks2D.begin() + lastIndex);
  --lastIndex;
  return false;
}

void PeakSearch::BuildPeaks2D() {
  OrderSeeds();
  for (int seed = LargestFreePeak(); seed >= 0 && !peaks2DFull; seed = LargestFreePeak()) {
    peaks2D.emplace_back();
    originCount = static_cast<int>(peaks2D.size()) - 1;
    memberCount = 0;
    AddMember(seed);
    while (LinkBelow() >= 0) {
    }
    SortMembers();
    // After the downward walk the seed has the highest index, so sorting puts it last. Adding it
    // again to the same slot resets current and the join window for the walk upward: 20, 14, 9
    // becomes 9, 14, 20, and a peak 27 above follows in order.
    AddMember(Building().members[memberCount]);
    while (LinkAbove() >= 0) {
    }
    KeepPeak2D(originCount);
  }
}

// ---------------------------------------------------------------- splitting and parameters

void PeakSearch::LoadProfile(const Peak2D& peak) {
  // The member areas become the raw line and their row coordinates its axis, so the row finder can
  // search along y unchanged.
  work.n = static_cast<std::int16_t>(peak.lastMember + 1);
  work.raw = profile.data();
  for (int j = 0; j < work.n; ++j) {
    const LinePeak& member = work.linePeaks[peak.members[j]];
    profile[j] = static_cast<float>(member.area);
    work.coordinates[j] = rowCoordinates[member.line];
  }
}

void PeakSearch::SeparatePeaks2D() {
  finalCount = originCount;
  peaksBeforeSplitting = work.LastLinePeak();
  work.phase = 1;
  // The bound is originCount, so parts appended below are not split again.
  for (int i = 0; i <= originCount && !work.linePeaksFull && !peaks2DFull; ++i) {
    if (!peaks2D[i].valid) continue;
    previousCount = work.LastLinePeak();
    LoadProfile(peaks2D[i]);
    finder.SmoothLine();
    finder.ComputeSlopes();
    finder.FindLinePeaks();
    const int found = work.LastLinePeak() - previousCount;
    if (found == 0) {
      peaks2D[i].valid = false;
    } else if (found == 1) {
      // A single maximum confirms the joined peak as it is; the profile peak has served its
      // purpose and leaves the list.
      work.linePeaks.pop_back();
    } else {
      // A copy is needed because appending to peaks2D can move its elements.
      const std::vector<std::int16_t> members = peaks2D[i].members;
      for (int p = previousCount + 1; p <= work.LastLinePeak(); ++p) {
        const LinePeak& profilePeak = work.linePeaks[p];
        Peak2D part;
        // The edges are positions in the member list and both belong to the part: edges 2 and 5
        // give four members and lastMember 3.
        part.members.assign(members.begin() + profilePeak.leftEdge,
                            members.begin() + profilePeak.rightEdge + 1);
        part.lastMember = static_cast<int>(part.members.size()) - 1;
        peaks2D.push_back(std::move(part));
        finalCount = static_cast<int>(peaks2D.size()) - 1;
        for (std::int16_t m : peaks2D.back().members)
          work.linePeaks[m].owner = static_cast<std::int16_t>(finalCount);
        KeepPeak2D(finalCount);
      }
      peaks2D[i].valid = false;
    }
  }
}

void PeakSearch::ComputePeaks2D() {
  work.phase = 1;
  for (int i = 0; i <= finalCount; ++i) {
    Peak2D& peak = peaks2D[i];
    if (!peak.valid) continue;
    LoadProfile(peak);
    const int n = work.n;
    double maximum = 0, weightSum = 0, sigmaSum = 0;
    for (int j = 0; j < n; ++j) {
      const LinePeak& member = work.linePeaks[peak.members[j]];
      // The finder's statistics are to use the unsmoothed areas here, so these replace the
      // smoothed values left from earlier.
      work.smoothed[j] = static_cast<float>(member.area);
      maximum = std::max(maximum, member.maximum);
      const double weight = std::sqrt(std::max(0.0, member.area));
      weightSum += weight;
      sigmaSum += weight * member.sigma;
    }
    peak.maximum = maximum;
    peak.sigmaY = finder.LineSigma(0, n - 1, false);
    peak.amplitude = work.statMaximum;
    peak.area = work.statArea;
    peak.yMean = work.statCentroid;
    peak.yOfLargest = work.statMaxCoordinate;
    // The second pass keeps the areas but swaps row coordinates for centroids, giving the mean in
    // x. The y results had to be read before, as the same stat fields are reused.
    for (int j = 0; j < n; ++j)
      work.coordinates[j] = static_cast<float>(work.linePeaks[peak.members[j]].centroid);
    finder.LineSigma(0, n - 1, false);
    peak.xMean = work.statCentroid;
    peak.xOfLargest = work.statMaxCoordinate;
    // The x width is the mean of the member sigmas weighted by the root of their areas: areas 100
    // and 25 with sigmas 2 and 5 give (20 + 25) / 15 = 3. Without a positive area the configured
    // sigma is used.
    peak.sigmaX = weightSum > 0 ? sigmaSum / weightSum : settings.xsigma;
    peak.xFactor = 0.5 / (peak.sigmaX * peak.sigmaX);
    peak.yFactor = 0.5 / (peak.sigmaY * peak.sigmaY);
  }
}

// Must run before the splitting, which appends profile peaks whose sigmas are measured along y.
void PeakSearch::ComputeTotals1D() {
  areaSum1D = 0;
  double weighted = 0;
  for (const LinePeak& p : work.linePeaks) {
    areaSum1D += p.area;
    weighted += p.area * p.sigma;
  }
  meanSigma1D = areaSum1D > 0 ? weighted / areaSum1D : 0;
}

// The sums cover valid peaks before the level and width tests, so they can include peaks the table
// leaves out.
void PeakSearch::ComputeTotals2D() {
  areaSum2D = 0;
  double weightedX = 0, weightedY = 0;
  for (int i = 0; i <= finalCount; ++i) {
    const Peak2D& p = peaks2D[i];
    if (!p.valid) continue;
    areaSum2D += p.area;
    weightedX += p.area * p.sigmaX;
    weightedY += p.area * p.sigmaY;
  }
  meanSigmaX2D = areaSum2D > 0 ? weightedX / areaSum2D : 0;
  meanSigmaY2D = areaSum2D > 0 ? weightedY / areaSum2D : 0;
}

bool PeakSearch::IsGoodPeak2D(int i) {
  Peak2D& p = peaks2D[i];
  const double s = settings.siglevel;
  // Both widths must lie within a factor of the mean: with siglevel 0.5 and a mean of 4, sigma
  // must be between 2 and 8, limits excluded. A failed peak loses its valid mark, so the totals
  // must be computed before the first call.
  const bool good = p.valid && p.area > settings.level && s * meanSigmaX2D < p.sigmaX &&
                    p.sigmaX * s < meanSigmaX2D && s * meanSigmaY2D < p.sigmaY &&
                    p.sigmaY * s < meanSigmaY2D;
  if (!good) p.valid = false;
  return good;
}

bool PeakSearch::IsGoodLinePeak(int i) const { return work.linePeaks[i].area > settings.level; }

// ---------------------------------------------------------------- result tables

int PeakSearch::WriteTable1D(std::FILE* file) {
  std::fprintf(file, " N ,  Area   ,  Amp  , xmean ,  xmax ,  Sigx,   Name,  Good ");
  int rows = 0;
  for (int i = 0; i <= work.LastLinePeak(); ++i) {
    if (!IsGoodLinePeak(i)) continue;
    const LinePeak& p = work.linePeaks[i];
    // The number is the position in the full list, so rejected peaks leave gaps in the numbering.
    std::fprintf(file, "\n%3d,%9.1f,%7.1f,%7.1f,%7.1f,%7.2f,  *,  1", i + 1, p.area, p.maximum,
                 p.centroid, p.maxCoordinate, p.sigma);
    ++rows;
  }
  return rows;
}

int PeakSearch::WriteTable2D(std::FILE* file) {
  std::fprintf(file, " N ,   Area   ,   Max   ,  xmean ,  ymean ,  Sigx  ,  Sigy  , nb,   Name,  Good");
  int rows = 0;
  for (int i = 0; i <= finalCount; ++i) {
    if (!IsGoodPeak2D(i)) continue;
    const Peak2D& p = peaks2D[i];
    std::fprintf(file, "\n%3d,%10.1f,%9.1f,%8.1f,%8.1f,%8.2f,%8.2f,%3d,  *,  1", i + 1, p.area,
                 p.maximum, p.xMean, p.yMean, p.sigmaX, p.sigmaY, p.lastMember);
    ++rows;
  }
  return rows;
}
