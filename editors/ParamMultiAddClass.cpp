/*
 * Splits dialog lines into entries and saves them in one locked transaction. Entries relies on
 * kos::SplitEntries for the pieces, TooLong filters by length, and Save wraps each name's exists
 * check and write in its own nested transaction, so a failing entry rolls back alone while Result
 * counts it. FailedMessage turns that count into text.
 */
#include "ParamMultiAddClass.h"

#include "CodeListNameClass.h"
#include "CodeListSaveClass.h"
#include "DataModF.h"
#include "KvTransaction.h"
#include "Utils.h"

QStringList TParamMultiAddClass::Entries(const QStringList& lines) {
  QStringList entries;
  for (const QString& line : lines)
    for (const QString& piece : kos::SplitEntries(line))
      if (!piece.isEmpty()) entries << piece;
  return entries;
}

QStringList TParamMultiAddClass::TooLong(const QStringList& entries, int length) {
  QStringList longer;
  for (const QString& e : entries)
    if (e.size() > length) longer << e;
  return longer;
}

TParamMultiAddClass::Result TParamMultiAddClass::Save(kdb::Database& db, const QStringList& entries,
                                                      const Exists& exists, const Write& write,
                                                      const QString& where, const Check& check) {
  Result r;
  kdb::Transaction tx(db);
  TCodeListSaveClass::LockTable(db, "PARAMETERS");
  // check runs after the lock, so a parent removed meanwhile stops the whole run before any row is
  // written.
  if (check) check();
  for (const QString& entry : entries) {
    const QString name = TCodeListNameClass::Clean(entry);
    if (name.isEmpty()) {
      ++r.skipped;
      continue;
    }
    // One entry's failure undoes that entry only.
    kdb::Transaction one(db);
    try {
      if (exists(name)) {
        ++r.skipped;
        continue;
      }
      write(name);
      one.Commit();
      ++r.saved;
    } catch (const std::exception& e) {
      one.Rollback();
      if (DMDB) DMDB->LogException(e, where);
      ++r.failed;
    }
  }
  tx.Commit();
  return r;
}

QString TParamMultiAddClass::FailedMessage(const Result& result) {
  if (result.failed == 0) return {};
  // Example: failed 3 gives "Error: 3 entries have not been saved. The others have been saved."
  const QString entries = result.failed == 1 ? "1 entry has" : QString::number(result.failed) + " entries have";
  return "Error: " + entries + " not been saved. The others have been saved.";
}
