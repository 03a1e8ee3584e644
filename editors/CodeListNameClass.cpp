/*
 * Implements the name rule with Qt's trim: Clean drops whitespace at both ends, SameName builds a
 * trimmed SQL equality from it, and StoredUnlessChanged compares cleaned texts before choosing.
 */
#include "CodeListNameClass.h"

#include "KvDb.h"

QString TCodeListNameClass::Clean(const QString& typed) { return typed.trimmed(); }

QString TCodeListNameClass::SameName(const QString& column, const QString& name) {
  return "TRIM(" + column + ") = " + kdb::sql::Quote(Clean(name));
}

QString TCodeListNameClass::StoredUnlessChanged(const QString& shown, const QString& shownAtLoad,
                                                const std::optional<QString>& stored) {
  if (stored && Clean(shown) == Clean(shownAtLoad)) return *stored;
  return Clean(shown);
}
