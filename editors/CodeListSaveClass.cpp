/*
 * Runs the save steps that need no window on the kdb layer: LockTable and Exists execute SQL,
 * RequireParent combines Exists with ParentGoneMessage, and WriteRow appends or edits through a
 * table it reopens when needed. WriteRow cancels any pending change before rethrowing.
 */
#include "CodeListSaveClass.h"

#include "KvDb.h"

void TCodeListSaveClass::LockTable(kdb::Database& db, const QString& table) {
  // Only Postgres gets a statement; any other backend passes through untouched.
  if (db.IsPostgres()) db.Execute("LOCK TABLE " + table + " IN SHARE ROW EXCLUSIVE MODE");
}

bool TCodeListSaveClass::Exists(kdb::Query& query, const QString& select) {
  // Closing first lets the same query object serve check after check.
  query.Close();
  query.SQL = select;
  query.ExecSQL();
  return query.RecordCount() > 0;
}

QString TCodeListSaveClass::ParentGoneMessage(const QString& type, const QString& name) {
  return "The " + type.toLower() + " " + name +
         " could not be found; another user may have removed it. Nothing has been saved.";
}

void TCodeListSaveClass::RequireParent(kdb::Query& query, const QString& type, const QString& id,
                                       const QString& name) {
  if (!Exists(query, "select id from parameters where type = " + kdb::sql::Quote(type) +
                         " and id = " + kdb::sql::Int(id)))
    throw TCodeListRefusal(ParentGoneMessage(type, name));
}

qint64 TCodeListSaveClass::WriteRow(kdb::Table& table, const QString& tableName, qint64 id,
                                    kdb::EditBaseline& baseline, const kdb::EditBaseline::Values& values,
                                    const QString& goneMessage) {
  // Reopened only when closed or on another table; the case-blind compare keeps "parameters" from
  // reopening a table opened as PARAMETERS.
  if (!table.Active() || table.TableName.compare(tableName, Qt::CaseInsensitive) != 0) {
    table.Close();
    table.TableName = tableName;
    table.Open();
  }
  try {
    if (id == 0) {
      table.Append();
      for (const auto& [field, value] : values) table.FieldByName(field).SetValue(value);
      table.Post();
      return table.FieldByName("ID").AsInteger();
    }
    if (!table.FindKey({id})) throw TCodeListRefusal(goneMessage);
    table.Edit();
    if (baseline.Apply(table, values) > 0)
      table.Post();
    else
      table.Cancel();
    return id;
  } catch (...) {
    table.Cancel();
    throw;
  }
}
