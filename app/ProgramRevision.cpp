#include "app/ProgramRevision.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include "physics/CalendarDates.h"

std::string ProgramRevisionDate() {
  const QDateTime built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
  return FormatDateText(built.toString("dd-MM-yyyy").toStdString());
}
