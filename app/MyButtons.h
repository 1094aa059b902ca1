#pragma once
// The program's own buttons. TMyButton: a push button placed at a given position and size of
// its parent's client area (the text windows' "Print" and "File Save"). TMyGlyphButton
// ("MY_GlyphBtn"): a button that paints its face itself, in a colour of its choosing, with a
// glyph for the up, down, focused and disabled states beside its text, a blue hover highlight
// and a pointing-hand cursor; the block views of the setup panel are such buttons.

#include <QPixmap>
#include <array>
#include <optional>
#include <string>

#include "platform/owl/Controls.h"
#include "platform/owl/OwnerDrawnControl.h"

class TMyButton : public TButton {
 public:
  TMyButton(TWindow* parent, int id, const std::string& text, int x, int y, int width, int height,
            bool isDefault);

  void MoveWindow(int x, int y, int width, int height);
  TRect GetWindowRect() const;  // in the parent's client area

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;

 private:
  TRect placement_;
};

// Glyph kinds of SetGlyph.
enum GlyphKind { kGlyphUp = 0, kGlyphDisabled = 3, kGlyphDown = 4, kGlyphFocus = 5 };

class TMyGlyphButton : public TOwnerDrawnControl {
 public:
  // State flags.
  static constexpr unsigned kPushed = 1, kFocused = 2, kDefault = 4, kDisabled = 8,
                            kShowText = 16, kShowGlyph = 32;
  static constexpr const char* kClassName = "MY_GlyphBtn";

  TMyGlyphButton(TWindow* parent, int id, const std::string& text, int x, int y, int width,
                 int height, bool isDefault);

  // A picture of the picture table (platform/owl/Pictures.h) or a bitmap as the glyph of a
  // kind; a null bitmap removes it. Other kinds are ignored.
  void SetGlyph(int pictureId, int kind);
  void SetGlyph(const QPixmap& bitmap, int kind);
  bool HasGlyph(int kind) const;
  // The glyph of a kind; a null pixmap when the button has none.
  QPixmap GetGlyph(int kind) const;
  void SetLayoutStyle(int style);
  void SetGlyphOrigin(int x, int y);
  void SetTextOrigin(int x, int y);
  void SetFaceColor(TColor color) { faceColor_ = color; }
  void SetDisabledFaceColor(TColor color) { disabledFaceColor_ = color; }
  void SetFont(const TFont& font);
  unsigned GetStateFlags() const { return state_; }

  LRESULT HandleMessage(unsigned message, WPARAM wParam, LPARAM lParam) override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;
  void SetupWindow() override;

  // Places text rectangle t and glyph rectangle g (both at 0, 0, either possibly empty) on
  // face f by the layout style.
  static void LayoutTextGlyph(int style, const TRect& f, TRect& t, TRect& g);

 private:
  void PaintFace(TDC& dc, const TRect& face);
  void ClearCapture();
  void SetFlag(unsigned flag, bool on);

  TColor faceColor_;
  TColor disabledFaceColor_;
  std::array<std::optional<QPixmap>, 6> glyphs_;
  std::optional<TFont> font_;
  TPoint glyphOrigin_{-1, -1};
  TPoint textOrigin_{-1, -1};
  int layoutStyle_ = 2;
  unsigned state_ = kShowText;
};
