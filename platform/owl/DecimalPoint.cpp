/*
 * Puts C library and Qt default number formatting on the C locale.
 */
#include "platform/owl/DecimalPoint.h"

#include <QLocale>
#include <clocale>

void KeepDecimalPointNumbers() {
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(QLocale::c());
}
