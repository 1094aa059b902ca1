#pragma once
// Captions of check boxes, radio buttons and push buttons in lines, for a dialog on a narrow
// (scaled) screen: a button too wide for the dialog shows its caption broken between words into
// lines of at most a width, and so the captions the program gives it later. The button keeps its
// caption whole for the program (ButtonCaption). A group box's title too wide goes into the box
// as its first line, where it wraps.

class QAbstractButton;
class QFontMetrics;
class QString;

// The text broken between words into lines of at most `width` pixels in the font (a word wider
// than that has a line of its own); the text's own line breaks stay.
QString TextInLines(const QString& text, const QFontMetrics& metrics, int width);

// The widest word of the text in the font [pixels]: the least width its lines can take.
int WidestWord(const QString& text, const QFontMetrics& metrics);

// The button shows its caption in lines of at most `width` pixels; 0: whole again.
void BreakCaptionIntoLines(QAbstractButton& button, int width);

// Gives the button a caption, broken into lines as the button was told.
void SetButtonCaption(QAbstractButton& button, const QString& caption);

// The caption as the program gave it, without the breaks of a narrow screen.
QString ButtonCaption(const QAbstractButton& button);

class QGridLayout;
class QGroupBox;

// The group box's title goes into the free first row of its grid, a label as wide as the grid
// that wraps its words; the frame keeps no title.
void AddTitleLine(QGroupBox& box, QGridLayout& grid);

// Gives the group box a title, on its frame or in its first line where the title went.
void SetGroupTitle(QGroupBox& box, const QString& title);

class QWidget;

// Whether the widget is the line of a group box's title, which is no control of the box.
bool IsTitleLine(const QWidget& widget);
