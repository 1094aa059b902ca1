// What each status of the database functions means, in a sentence naming the file.
#include <string>

#include "platform/dbf/Dbf.h"
#include "platform/win/WriteFailure.h"

std::string DbfStatusText(const DBF& db, int status) {
  const std::string file = "The database file \"" + db.filename + "\"";
  switch (status) {
    case kDbfOk: return file + " is in order.";
    case kDbfReadOnly: return file + " is protected: it may be read, not written.";
    case kDbfWriteFailed:
      return win::WriteFailureText(file + " could not be written; it keeps its old records.", db.filename);
    case kDbfRenameFailed:
      return win::WriteFailureText(file + " could not be replaced by its rewritten copy; it keeps its old records.",
                                   db.filename);
    case kDbfReopenFailed: return file + " could not be opened again after it was rewritten.";
    case kDbfNotOpen: return file + " is not open.";
    case kDbfNoSuchRecord: return file + " has no such record.";
    case kDbfNoSuchField: return file + " has no such field.";
    case kDbfTextTooLong: return file + " has a field too narrow for the text.";
    case kDbfCannotOpen: return file + " is missing, unreadable or not named \"*.dbf\".";
    case kDbfNotADatabase: return file + " is not a dBASE table.";
    case kDbfNoCurrentRecord: return file + " has no current record.";
    case kDbfBadFieldSpec: return file + " cannot be made with these fields.";
    case kDbfDamaged: return file + " is damaged: " + db.damage + ".";
    default: return file + " gave the unknown error " + std::to_string(status) + ".";
  }
}
