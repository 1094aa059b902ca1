// The live Monte Carlo painter: events of the pane's event source counted on a grid of square
// cells over the plot rectangle, a cell coloured when its count reaches a new level, and the run
// statistics. The events run in slices that the plot window calls from a timer, so that every
// other input keeps working during a run; the grid lives in an image that each repaint shows.

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "distributions/distribution.h"
#include "documents/startup/FileNameTable.h"
#include "models/MonteCarloFissionPlot.h"
#include "montecarlo/MonteCarloSettings.h"
#include "montecarlo/MonteCarloTracker.h"
#include "platform/owl/Messages.h"
#include "platform/owl/Window.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Progress.h"
#include "physics/Paths.h"
#include "plot/pane/PlotPane.h"
#include "plot/pane/WindowSpace.h"
#include "plot/pane/RayFile.h"
#include "settings/MechanismOptions.h"
#include "transport/MonteCarloSamplersPlot.h"

namespace {

constexpr int kStopRunCommand = 7451;  // the window's pause of a run
constexpr int kMaxCellCount = 32000;
constexpr int kTopCountLevel = 14;
constexpr int kCounterWrap = 2047483647;  // counters beyond it move into their carries
constexpr int kLevelRebuildPeriod = 1000000;

// The run's statistics box and its texts, dark enough to be read on its grey (a contrast of at
// least 4.5 to 1).
constexpr TColor kStatisticsBox(192, 192, 192);
constexpr TColor kSumLabel(150, 0, 0);
constexpr TColor kSpeedLabel(0, 0, 200);
constexpr TColor kRateLabel(0, 90, 0);
constexpr TColor kRateValue(0, 80, 50);
constexpr TColor kBeamValue(95, 64, 48);
// The ISOL box beneath it.
constexpr TColor kIsolBox(152, 152, 176);
constexpr TColor kIsolRateLabel(2, 17, 108);
constexpr TColor kIsolSurvivalLabel(91, 1, 31);

template <typename... Values>
std::string Format(const char* format, Values... values) {
  char text[96];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

long long CalendarSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

QRgb PixelOf(TColor colour) { return qRgb(colour.Red(), colour.Green(), colour.Blue()); }

}  // namespace

bool TMyPlot::IsLiveKind() const {
  return kind == kPaneIdentification || kind == kPaneFissionMonteCarlo ||
         kind == kPaneIsolMonteCarlo || kind == kPaneTransmissionMonteCarlo ||
         kind == kPaneEnergyDeposition || kind == kPaneEnvelope;
}

void TMyPlot::SetCountThresholds(int largestCount) {
  if (!scaleTablesReady || largestCount == colourScale[kAxisColours][kTopCountLevel].threshold) return;
  const double factor = std::pow(static_cast<double>(largestCount), 1.0 / kTopCountLevel);
  double c = 1;
  for (int i = 0; i <= kTopCountLevel; ++i) {
    // The smallest integer not below c, an integer part n counting as reached when c <= n + 1e-4.
    const double n = std::floor(c);
    colourScale[kAxisColours][i].threshold = colourScale[kAxisGreys][i].threshold =
        c <= n + 0.0001 ? n : n + 1;
    c *= factor;
  }
}

int TMyPlot::CountLevelOf(int count, bool strict) const {
  int level = -1;
  for (int i = 0; i <= kTopCountLevel; ++i) {
    const double threshold = colourScale[kAxisColours][i].threshold;
    if (strict ? count > threshold : count >= threshold) level = i;
  }
  return level;
}

namespace {

// Cell (column, row) of the grid, row 0 at the bottom, in the image whose top row is first.
void PaintCell(QImage& image, int column, int row, QRgb pixel) {
  image.setPixel(column, image.height() - 1 - row, pixel);
}

}  // namespace

void TMyPlot::CountCell(int px, int py) {
  if (px < mcGridArea.left || px >= mcGridArea.right || py < mcGridArea.bottom || py >= mcGridArea.top) return;
  const int column = (px - mcGridArea.left) / mcCellSize;
  const int row = (py - mcGridArea.bottom) / mcCellSize;
  short& cell = channels16[static_cast<std::size_t>(row * gridColumns + column)];
  const int before = cell;
  if (cell < kMaxCellCount) ++cell;
  mcMaxCount = std::max(mcMaxCount, static_cast<int>(cell));
  const int level = CountLevelOf(cell, false);
  if (level > CountLevelOf(before, false)) {
    const ColourScaleTable table = useColours ? kAxisColours : kAxisGreys;
    PaintCell(mcGridImage, column, row, PixelOf(colourScale[table][level].colour));
  }
}

bool TMyPlot::PrepareLiveGrid() {
  const bool transmission = kind >= kPaneIsolMonteCarlo && kind <= kPaneEnvelope;
  mcCellSize = 10 * std::max(1, transmission ? MechanismOptions.monteCarloPixelTransmission
                                             : MechanismOptions.monteCarloPixel);
  const TRect frame = frameLogical.Normalized();
  // The plot rectangle in y-up units: Normalized orders top below bottom.
  const int left = frame.left + penWidth, right = frame.right - penWidth;
  const int bottom = std::min(frameLogical.top, frameLogical.bottom) + penWidth;
  const int top = std::max(frameLogical.top, frameLogical.bottom) - penWidth;
  const int columns = std::max(0, (right - left) / mcCellSize);
  const int rows = std::max(0, (top - bottom) / mcCellSize);
  mcGridArea = TRect(left, bottom + rows * mcCellSize, left + columns * mcCellSize, bottom);
  if (columns < 1 || rows < 1) return false;

  const bool deposition = kind == kPaneEnergyDeposition;
  const bool resized = channelCount != columns * rows || gridColumns != columns;
  const bool reset = resized || rangesChanged || (deposition ? channelsF.empty() : channels16.empty());
  gridColumns = columns;
  gridRows = rows;
  if (deposition) PrepareDepositionGrid(reset);
  if (kind == kPaneEnvelope) PrepareEnvelopeGrid();
  if (reset) {
    channelCount = columns * rows;
    if (deposition)
      channelsF.assign(static_cast<std::size_t>(channelCount), 0.0f);
    else
      channels16.assign(static_cast<std::size_t>(channelCount), 0);
    mcGridImage = QImage(columns, rows, QImage::Format_ARGB32);
    mcGridImage.fill(Qt::transparent);
    // A new grid starts the run again.
    rangesChanged = false;
    mcAccepted = mcGenerated = 0;
    mcAcceptedCarry = mcGeneratedCarry = 0;
    mcStartAccepted = mcCheckAccepted = 0;
    mcMaxCount = 500;
    SetCountThresholds(mcMaxCount);
    for (distribution* sum : {mcSumX.get(), mcSumY.get(), mcCounts.get(), mcSum4.get()})
      if (sum) sum->Clear();
  }
  return true;
}

void TMyPlot::DropLiveEvents() {
  channels16.clear();
  channelsF.clear();
  channelCount = 0;
  mcAccepted = mcGenerated = 0;
  mcAcceptedCarry = mcGeneratedCarry = 0;
}

void TMyPlot::BeginLiveRun() {
  mcSpeed = mcMeanSpeed = 0;
  mcStartAccepted = mcCheckAccepted = mcAccepted;
  mcElapsed = 0;
  mcLastCheck = CalendarSeconds();
  mcRefresh = kind == kPaneEnergyDeposition ? 10
              : kind >= kPaneIsolMonteCarlo ? 40
                                            : 5000;
  if (kind == kPaneTransmissionMonteCarlo) OpenRayFileOfRun();
  if (kind == kPaneEnergyDeposition) {
    PaintDepositionLevels(true);
    return;
  }
  if (channels16.empty()) return;
  // The levels follow the largest count; every counted cell takes its colour again.
  SetCountThresholds(mcMaxCount);
  const ColourScaleTable table = useColours ? kAxisColours : kAxisGreys;
  mcGridImage.fill(Qt::transparent);
  for (int row = 0; row < gridRows; ++row)
    for (int column = 0; column < gridColumns; ++column) {
      const int count = channels16[static_cast<std::size_t>(row * gridColumns + column)];
      if (count == 0) continue;
      const int level = std::min(CountLevelOf(count, true), kTopCountLevel);
      if (level >= 0) PaintCell(mcGridImage, column, row, PixelOf(colourScale[table][level].colour));
    }
  if (kind == kPaneTransmissionMonteCarlo && mcGenerated == 0)
    if (MonteCarloTracker* first = GetMcPlot(0); first && first->ReadsOutsideRays())
      first->RewindOutsideRays();
}

void TMyPlot::OpenRayFileOfRun() {
  const MonteCarloTracker* first = GetMcPlot(0);
  if (!first || !first->WritesRays() || !first->RayFileData()) {
    mcGauge.reset();
    return;
  }
  if (mcGauge) return;  // the open file goes on (none after the run was stopped once)
  const std::string path = RayFilePath(FileNameText(kSlotRayFile));
  const std::string title = FileTitle(path, true);
  auto writer = std::make_unique<RayFileWriter>();
  if (!writer->Open(path)) {
    mcState = 1;
    if (owner) owner->PostMessage(WM_COMMAND, kStopRunCommand);
    win::MessageBox(owner ? owner->GetHandle() : nullptr, "Can't open rays file!", title,
                    win::MB_OK | win::MB_ICONERROR);
    return;
  }
  mcGauge = std::make_unique<win::Progress>(title);
  mcGauge->SetStatusText("Generating Ray file");
  mcGauge->SetPercent(0);
  writer->Write(RayFileHeader(*first->RayFileData(), *first));
  mcRayFile = std::move(writer);
}

void TMyPlot::CloseRayFile() { mcRayFile.reset(); }

bool TMyPlot::WriteRayOfEvent(MonteCarloTracker& tracker, bool counted) {
  const MonteCarloTracker* first = GetMcPlot(0);
  const s_RayFileData* settings = first && first->WritesRays() ? first->RayFileData() : nullptr;
  if (!settings) return false;
  const bool everyEvent = settings->writeMode == 1;
  if (everyEvent == counted) return false;  // this mode writes at the other moment
  const int number = everyEvent ? mcGenerated : mcAccepted;
  if (mcRayFile) mcRayFile->Write(RayDataLine(*settings, tracker, number, everyEvent));
  if (mcGauge && settings->rayCount > 0)
    mcGauge->SetPercent(static_cast<int>(100.0 * number / settings->rayCount));
  if (number < settings->rayCount) return false;
  EndLiveRun(true);
  return true;
}

void TMyPlot::EndLiveRun(bool reportFailedWrites) {
  mcState = 1;
  mcStatisticsChanged = true;
  // The file is complete: closed before the count is told, so that it holds the writes that
  // failed only when the buffer went to the disk.
  if (mcRayFile) mcRayFile->Close();
  if (reportFailedWrites && mcRayFile && mcRayFile->FailedWrites() > 0)
    win::MessageBox(owner ? owner->GetHandle() : nullptr,
                    Format("%d errors have been counted during writing to disk!", mcRayFile->FailedWrites()),
                    "Some lines lost!", win::MB_OK | win::MB_ICONINFORMATION);
  if (owner) owner->SendMessage(WM_COMMAND, kStopRunCommand);
}

int TMyPlot::RunLiveEvents(int maxEvents) {
  const bool deposition = kind == kPaneEnergyDeposition;
  if ((deposition ? channelsF.empty() : channels16.empty()) || gridColumns < 1 || gridRows < 1)
    return 0;
  int done = 0;
  while (done < maxEvents && (mcState == 0 || mcState == 2)) {
    ++done;
    ++mcGenerated;
    if (deposition || kind == kPaneEnvelope) {
      const int tracker = ChooseMcTracker();
      if (tracker < 0) return done;
      if (mcSum4) mcSum4->AddToBin(tracker, 1);
      if (deposition) {
        RunDepositionEvent(tracker);
        if (mcGenerated % mcRefresh == 0) LiveTimeCheck(40, 800);
      } else {
        RunEnvelopeEvent(tracker);
        if (mcGenerated % 5000 == 0 && mcMaxCount > colourScale[kAxisColours][kTopCountLevel].threshold + 2)
          BeginLiveRun();
      }
      continue;
    }
    double x = 0, y = 0;
    int status = -1;
    int tracker = -1;
    switch (kind) {
      case kPaneIdentification:
        status = mcPlot ? mcPlot->Sample(x, y) : -1;
        break;
      case kPaneFissionMonteCarlo:
        status = mcFissionPlot ? mcFissionPlot->Sample(&x, &y) : -1;
        break;
      case kPaneIsolMonteCarlo:
        status = mcIsolPlot ? mcIsolPlot->TraceIsolParticle(x, y) : -1;
        break;
      case kPaneTransmissionMonteCarlo: {
        tracker = ChooseMcTracker();
        if (tracker < 0) return done;
        if (mcSum4) mcSum4->AddToBin(tracker, 1);
        MonteCarloTracker& traced = *GetMcPlot(tracker);
        if (const s_RayFileData* rays = traced.RayFileData(); rays && rays->writeMode == 1)
          for (int k = 0; k < rays->locationCount; ++k)
            if (const std::span<double> values = traced.RayLocationValues(k); !values.empty())
              values[0] = kMonteCarloNoValue;
        status = traced.TraceParticle(x, y);
        if (WriteRayOfEvent(traced, false)) return done;
        break;
      }
      default:
        return done;
    }
    if (kind == kPaneTransmissionMonteCarlo && status <= -910 && status >= -913 &&
        GetMcPlot(tracker)->ReadsOutsideRays()) {
      // The outside rays file is exhausted or unreadable: the run ends without a message.
      --mcGenerated;
      EndLiveRun(false);
      return done;
    }

    if (status >= 0 && x != kMonteCarloNoValue && y != kMonteCarloNoValue) {
      if (tracker >= 0 && mcSumX) {
        mcSumX->AddToBin(tracker, x);
        mcSumY->AddToBin(tracker, y);
        mcCounts->AddToBin(tracker, 1);
      }
      if (axesSwapped)
        CountCell(XToLogical(y), YToLogical(x));
      else
        CountCell(XToLogical(x), YToLogical(y));
      ++mcAccepted;
      if (tracker >= 0 && WriteRayOfEvent(*GetMcPlot(tracker), true)) return done;
    }

    if (mcGenerated % mcRefresh == 0) LiveTimeCheck(160, 800);
    if (mcGenerated % kLevelRebuildPeriod == 0 &&
        mcMaxCount > colourScale[kAxisColours][kTopCountLevel].threshold + 2)
      BeginLiveRun();
  }
  return done;
}

void TMyPlot::LiveTimeCheck(int lowerBound, int upperBound) {
  const long long now = CalendarSeconds();
  const long long dt = now - mcLastCheck;
  mcElapsed += dt;
  mcMeanSpeed = (mcAccepted - mcStartAccepted) / static_cast<double>(mcElapsed < 2 ? 1 : mcElapsed);
  if (dt <= 0) return;
  mcLastCheck = now;
  mcSpeed = static_cast<double>((mcAccepted - mcCheckAccepted) / dt);
  mcCheckAccepted = mcAccepted;
  if (mcRefresh >= mcSpeed && mcRefresh >= lowerBound)
    mcRefresh /= 4;
  else if (mcRefresh < mcSpeed && mcRefresh < upperBound)
    mcRefresh *= 4;
  mcStatisticsChanged = true;
}

bool TMyPlot::RunLiveSlice(std::chrono::microseconds budget) {
  if (mcState != 0 && mcState != 2) return false;
  // Small batches between clock readings keep the slice close to its budget.
  const auto end = std::chrono::steady_clock::now() + budget;
  // Before the first paint of the run there is no grid yet: nothing to do in this slice.
  while (RunLiveEvents(16) > 0 && (mcState == 0 || mcState == 2) &&
         std::chrono::steady_clock::now() < end) {
  }
  return mcState == 0 || mcState == 2;
}

void TMyPlot::DrawLiveEvents(TDC& dc) {
  if (!PrepareLiveGrid()) return;
  // Each coloured pixel of the grid image fills its cell, at least one device pixel wide, so
  // that no cell is lost where cells are smaller than the device's pixels.
  const QRectF area = QRectF(dc.LogicalToDevice(mcGridArea.left, mcGridArea.top),
                             dc.LogicalToDevice(mcGridArea.right, mcGridArea.bottom))
                          .normalized();
  const double cw = area.width() / gridColumns, ch = area.height() / gridRows;
  QPainter& painter = dc.Painter();
  for (int y = 0; y < mcGridImage.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(mcGridImage.constScanLine(y));
    for (int x = 0; x < mcGridImage.width(); ++x)
      if (qAlpha(line[x]) != 0)
        painter.fillRect(QRectF(area.left() + x * cw, area.top() + y * ch, std::max(cw, 1.0),
                                std::max(ch, 1.0)),
                         QColor::fromRgb(line[x]));
  }
  DrawPeakNames(dc);
  DrawRunStatistics(dc);
  mcStatisticsChanged = false;
}

void TMyPlot::DrawRunStatistics(TDC& dc) {
  if (mcGenerated > kCounterWrap) {
    mcGeneratedCarry += mcGenerated - 1;
    mcGenerated = 1;
  }
  if (mcAccepted > kCounterWrap) {
    mcAcceptedCarry += mcAccepted - 1;
    mcAccepted = 1;
  }
  const double counted = mcAccepted + mcAcceptedCarry;
  const double generated = mcGenerated + mcGeneratedCarry;
  const double generatedOrOne = generated > 1 ? generated : 1;

  // Lines as high as the fonts draw them (a font's pixels are whole, a small font's a good share
  // higher than asked), a device pixel apart, and two pixels under the last, so that the box
  // holds its last line on a scaled screen too.
  const TFont savedFont = dc.SelectObject(kind == kPaneIdentification ? labelFont : smallFont);
  const int H = dc.GetTextExtent("Xg").cy;
  dc.SelectObject(smallFont);
  const int h = dc.GetTextExtent("Xg").cy, g = LogicalUnitsDown(dc, 1), margin = LogicalUnitsDown(dc, 2);
  const bool rateLines = kind >= kPaneTransmissionMonteCarlo && kind <= kPaneEnvelope &&
                         mcWeightSum > 0 && generated > 0 && mcSettingsWord == 1;
  const bool beamLine = rateLines && !(MechanismOptions.chargeStateOption != 0 &&
                                       MonteCarloOptions.chargeStates == 0);
  const int lines = rateLines ? (beamLine ? 8 : 7) : 5;

  const int top = std::max(frameLogical.top, frameLogical.bottom);
  // Under the contour's box (PaneContour.cpp), which has eight lines.
  const int y0 = top - 8 * (H + g) - 2 * margin;
  const TPen savedPen = dc.SelectObject(TPen{TColor::Black, 1, PS_SOLID});
  const TBrush savedBrush = dc.SelectObject(TBrush{kStatisticsBox});
  dc.Rectangle(TRect(10000, y0, 11060, y0 - lines * (g + h) - margin));
  const unsigned savedAlign = dc.SetTextAlign(TA_CENTER | TA_TOP);
  const int savedMode = dc.SetBkMode(TRANSPARENT);
  const TColor savedColour = dc.GetTextColor();
  int y = y0 - g;
  const auto line = [&](TColor colour, const std::string& text) {
    dc.SetTextColor(colour);
    dc.TextOut(10530, y, text);
    y -= g + h;
  };
  line(kSumLabel, "SUM");
  line(TColor::Black, Format("%.3e", counted));
  line(kSpeedLabel, "CPU speed");
  line(TColor::Black, kind == kPaneTransmissionMonteCarlo ? Format("%.2e pps", mcMeanSpeed)
                                                          : Format("%.0f pps", mcSpeed));
  if (kind == kPaneIdentification) {
    line(TColor::Black, Format("Beam: %5.1e", counted * mcRateFactor));
  } else if (kind == kPaneIsolMonteCarlo) {
    if (mcIsolPlot) {
      mcIsolPlot->CatcherStatistics();
      line(TColor::Black, Format("Eff:%8.3g%%", mcIsolPlot->Efficiency()));
    }
  } else if (kind == kPaneFissionMonteCarlo || kind >= kPaneTransmissionMonteCarlo) {
    line(TColor::Black, Format("Eff:%8.3g%%", counted * 100 / generatedOrOne));
  }
  if (rateLines) {
    line(kRateLabel, "Rate (pps)");
    line(kRateValue, Format("%.3e", counted * mcWeightSum / generatedOrOne));
    if (beamLine) line(kBeamValue, Format("Beam: %5.1e", mcRateFactor * generated));
  }
  if (kind == kPaneIsolMonteCarlo && mcIsolPlot) {
    const int boxTop = y - 2 * margin;
    dc.SelectObject(TPen{TColor(11, 71, 11), 1, PS_SOLID});
    dc.SelectObject(TBrush{kIsolBox});
    dc.Rectangle(TRect(10000, boxTop, 11060, boxTop - 4 * (h + g) - margin));
    y = boxTop - g;
    line(kIsolRateLabel, "Fragment  rate");
    line(TColor::Black, Format("%8.3g pps", mcIsolPlot->FragmentRate()));
    line(kIsolSurvivalLabel, "Survived");
    line(TColor::Black, Format("%8.3g %%", mcIsolPlot->Survival()));
  }
  dc.SetTextColor(savedColour);
  dc.SetBkMode(savedMode);
  dc.SetTextAlign(savedAlign);
  dc.SelectObject(savedBrush);
  dc.SelectObject(savedPen);
  dc.SelectObject(savedFont);
  ComputeContourStatistics();
}
