#pragma once
// The pictures of the animated balls, drawn by the program: shaded spheres on black in ten
// sizes, light blue and pink red, sharing one 256-colour table (index 0 black, the sprites'
// transparent colour; 1 to 127 the light-blue shades, 128 to 255 the pink-red ones), and the
// panel behind them: black with a grey bevelled frame.

#include <QImage>

#include "platform/owl/DibSprites.h"

// Picture numbers: kPink + i and kLightBlue + i, i = 0 (23 pixels) to 9 (5 pixels).
inline constexpr int kBallPicturesPink = 19310;
inline constexpr int kBallPicturesLightBlue = 19320;
inline constexpr int kBallPanelPicture = 12102;
inline constexpr int kBallPanelWidth = 155;
inline constexpr int kBallPanelHeight = 139;

TPalette BallPalette();
// The ball picture of a number above; an empty 1 x 1 picture for another number.
TDiBitmap BallPicture(int pictureId);
// The panel, kBallPanelWidth x kBallPanelHeight.
QImage BallPanelPicture();
