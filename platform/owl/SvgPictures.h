#pragma once
// Pictures kept as SVG drawings (compiled into the program as Qt resources, or files): drawn
// at the size they are shown and at the screen's pixel ratio, so they stay sharp when the
// window or the screen scales them.

#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

// The drawing's own size [logical pixels]; an empty size when the file is missing or no SVG.
QSize SvgPictureSize(const QString& file);
// Draws the whole drawing into the target rectangle; false when the file cannot be read.
bool DrawSvgPicture(QPainter& painter, const QString& file, const QRectF& target);
// A part of a drawing: the element of that id (a group of the drawing), or the whole drawing
// when it has none. Its bounds [drawing units] (empty when the file cannot be read), and the
// part drawn alone into the target rectangle.
QRectF SvgPartBounds(const QString& file, const QString& part);
bool DrawSvgPart(QPainter& painter, const QString& file, const QString& part, const QRectF& target);
// The drawing as a picture of its own size at the application's pixel ratio; null when the
// file cannot be read.
QPixmap SvgPicture(const QString& file);

// A picture resource number shown by a drawing (PictureById gives it, as for the pictures
// drawn in code). A number registered again takes the new drawing.
void RegisterSvgPicture(int id, const QString& file);
// The drawing registered under a number; empty when none is.
QString SvgPictureFile(int id);
