#pragma once
// Windows that the plot dialogs open but that belong to layers above them: the comments
// editor and the text-result window of the application shell, and the channel calibration
// editor of the plot commands. Those layers install them at start; until then stand-ins
// answer: comments are taken as they are, texts are not shown, calibration edits are
// cancelled, Monte Carlo statistics are not shown.

#include <functional>
#include <string>
#include <vector>

class Calibration;
class Celement;
class TWindow;

// Edits text in place; true for OK (text changed), false for Quit (text as it was).
using CommentsEditor = std::function<bool(TWindow* parent, std::string& text)>;
// Opens a text window of parent with the caption and the lines, maximised when asked (a wide
// listing).
using TextLinesWindowOpener = std::function<void(TWindow* parent, const std::string& caption,
                                                 const std::vector<std::string>& lines, bool maximised)>;
// Edits a calibration in place under a title text; true for OK, false for Cancel.
using CalibrationEditor =
    std::function<bool(TWindow* parent, Calibration& calibration, const std::string& title)>;


// Each setter installs a service (an empty one restores the stand-in) and returns the
// previous one.
CommentsEditor SetCommentsEditor(CommentsEditor editor);
TextLinesWindowOpener SetTextLinesWindowOpener(TextLinesWindowOpener opener);
CalibrationEditor SetCalibrationEditor(CalibrationEditor editor);

bool EditComments(TWindow* parent, std::string& text);
void OpenTextLinesWindow(TWindow* parent, const std::string& caption,
                         const std::vector<std::string>& lines, bool maximised = false);
// The lines of a text file in a text window captioned with its path ("View file"). The file is
// read as the files that documents name are (win::ReadUserFile): a pipe, a device or a file that
// cannot be read is told in a message instead, and holds nothing up.
void OpenTextFileLinesWindow(TWindow* parent, const std::string& path);
bool EditCalibration(TWindow* parent, Calibration& calibration, const std::string& title);

// Chooses a nucleus in place under a caption (the nuclide choice); true for OK. Stand-in: the
// nucleus stays, false.
using NucleusChooser = std::function<bool(TWindow* parent, Celement& nucleus, const std::string& caption)>;
// Opens the fusion calculator beside a dialog, as a window of its own. Without the application:
// says that it opens only there.
using FusionCalculatorOpener = std::function<void(TWindow* parent)>;

NucleusChooser SetNucleusChooser(NucleusChooser chooser);
FusionCalculatorOpener SetFusionCalculatorOpener(FusionCalculatorOpener opener);

bool ChooseNucleus(TWindow* parent, Celement& nucleus, const std::string& caption);
void OpenFusionCalculator(TWindow* parent);

// Edits a material in place under a caption (the material editor); true for OK. Without the
// application: says that it opens only there, the material stays, false.
class Compound;
using MaterialEditor = std::function<bool(TWindow* parent, Compound& material, const std::string& caption)>;
MaterialEditor SetMaterialEditor(MaterialEditor editor);
bool EditMaterial(TWindow* parent, Compound& material, const std::string& caption);
