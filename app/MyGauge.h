#pragma once
// TMyGauge: the small progress window of a long calculation: the calculation's name in its
// caption, a percentage bar, an optional status line and two reassuring lines, with a picture
// between them. It asks for no close box and reads no keys: the calculation polls the Esc check
// between its steps and closes the window when it ends or is stopped. A window manager that
// gives it a close box all the same (or Alt+F4) asks the calculation to stop as Esc does.
//
// Order of use: construct, Create, Start, then SetPercent and SetText while working, Close,
// delete.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPixmap>

#include "platform/owl/Window.h"

class TGauge;

inline constexpr int kGaugeControlId = 7040;
inline constexpr int kGaugePictureId = 8903;
inline constexpr int kGaugeWindowWidth = 300;
// The pale grey-blue of the window and its picture.
inline constexpr TColor kGaugeBackground{176, 216, 224};

class TMyGauge : public TWindow {
 public:
  // dx, dy: offsets from the place near the middle of the screen (0, 0 or 300, 200 ...).
  TMyGauge(TWindow* parent, const std::string& caption, int dx, int dy);
  ~TMyGauge() override;

  // Hides the bar until Start.
  void SetupWindow() override;
  // Shows the bar at 0 and paints the window at once.
  void Start();
  // 0..100 (clamped) once started; nothing before.
  void SetPercent(int value);
  // A status line below the first text (null: none); shown at the next paint.
  void SetText(const char* text);
  void ClearText();
  // Destroys the window; the caller then deletes the object.
  void Close();
  // Closed by the user (its close box, Alt+F4) while its calculation runs: the window stays and
  // the calculation is asked to stop, as Esc asks it (it asks "Do you really want to cancel
  // calculations?" where it asks on Esc).
  bool CanClose() override;

  void Paint(TDC& dc, bool erase, const TRect& rect) override;

  // Where the window stands on the screen: 300 wide, caption plus 200 high, left of the middle
  // by 150 and 300 above it, shifted by dx and dy.
  static TRect ScreenRect(int dx, int dy);

  // One text line of the window: what, where (left end, top) and in which colour.
  struct TextLine {
    std::string text;
    TPoint at;
    TColor color;
  };
  // The lines and the picture's top-left corner as Paint places them in the device context's
  // font (the program's slot-1 font).
  std::vector<TextLine> LayOutLines(TDC& dc) const;
  TPoint PicturePlace(TDC& dc) const;

  TGauge* GetGaugeControl() const { return gauge_; }
  bool IsActive() const { return active_; }
  const std::optional<std::string>& GetLabel() const { return label_; }

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;

 private:
  // The height of the French line in the device context's font.
  int LastLineHeight(TDC& dc) const;

  TGauge* gauge_;  // a child window
  bool active_ = false;
  bool closing_ = false;  // Close: the calculation is done with the window
  QPixmap picture_;
  std::optional<std::string> label_;
  TRect screenRect_;
};
