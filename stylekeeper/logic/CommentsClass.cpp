/*
 * Load reads one size row of a root PLU and keeps that row's PLU and both texts in a baseline,
 * each with its caption. Save then locks the same row and checks every column it is about to write
 * against that baseline. It then runs a single UPDATE inside one transaction, covering either the
 * colour or every colour of the style. If Load has not found a row, plu_ is empty and Save
 * refuses. After a commit, the baseline holds the written texts.
 */
#include "CommentsClass.h"

#include <QStringList>

#include "KvTransaction.h"

void TCommentsClass::Load(kdb::Query& query, const QString& rootPLU) {
  query.Close();
  query.SQL = "select plu, pos_comments, comments from products where root_plu = " + kdb::sql::Quote(rootPLU) +
              " order by plu LIMIT 1";
  query.ExecSQL();
  // With no row, plu_ stays empty, which makes a later Save throw instead of writing.
  const bool found = query.RecordCount() > 0;
  rootPLU_ = rootPLU;
  plu_ = found ? query.FieldByName("plu").AsString() : QString();
  Web = found ? query.FieldByName("comments").AsString() : QString();
  POS = found ? query.FieldByName("pos_comments").AsString() : QString();
  // Cleared first so that values from a root PLU loaded earlier never count as the baseline of
  // this one.
  baseline_.Clear();
  baseline_.Set(kWebColumn, Web);
  baseline_.Set(kPOSColumn, POS);
  baseline_.SetCaption(kWebColumn, kWebCaption);
  baseline_.SetCaption(kPOSColumn, kPOSCaption);
}

int TCommentsClass::Save(kdb::Database& db, kdb::Table& table, kdb::Query& query, Scope scope, const QString& web,
                         const QString& pos) {
  if (plu_.isEmpty()) throw kdb::DbError("Root PLU " + rootPLU_ + " has no product rows to hold comments.");
  // Commit is reached only on the success path; every throw and the early return below leave
  // before it.
  kdb::Transaction tx(db, kdb::Transaction::AllOrNothing);
  if (!table.Active() || table.TableName.compare("PRODUCTS", Qt::CaseInsensitive) != 0) {
    table.Close();
    table.TableName = "PRODUCTS";
    table.Open();
  }
  if (!table.FindKey({plu_}))
    throw kdb::DbError("Root PLU " + rootPLU_ + " was deleted by another user; the comments were not saved.");
  // The loaded row, read again under its lock: what another user wrote since
  // it was loaded is seen here.
  table.Edit();
  const kdb::EditBaseline::Values shown = {{kWebColumn, web}, {kPOSColumn, pos}};
  // For Colour only the texts that differ from the baseline are written. For example, if only the
  // web text was edited, toWrite holds COMMENTS alone. For Style both are always written.
  const kdb::EditBaseline::Values toWrite = scope == Scope::Colour ? baseline_.Changed(table, shown) : shown;
  for (const auto& [column, value] : toWrite) {
    const kdb::Field& stored = table.FieldByName(column);
    // The locked row is compared with what was loaded, not with the new text. Any written column
    // another user changed cancels the edit and raises a conflict naming its caption.
    if (!kdb::EditBaseline::Same(stored.Value(), baseline_.Value(column), stored.DataType(), column)) {
      table.Cancel();
      throw kdb::EditConflict(column, baseline_.Caption(column));
    }
  }
  // The edit only served to read the row under its lock. The write itself goes through the query.
  table.Cancel();
  if (toWrite.empty()) return 0;

  QStringList sets;
  for (const auto& [column, value] : toWrite) sets << column + " = " + kdb::sql::Quote(value.toString());
  const QString rows = scope == Scope::Colour
                           ? "ROOT_PLU = " + kdb::sql::Quote(rootPLU_)
                           : "STYLE IN (SELECT STYLE FROM PRODUCTS WHERE ROOT_PLU = " + kdb::sql::Quote(rootPLU_) + ")";
  query.Close();
  query.SQL = "UPDATE PRODUCTS SET " + sets.join(", ") + " WHERE " + rows;
  query.ExecSQL();
  // Counted before the commit; for example, a colour stored as five size rows gives 5.
  const int written = query.RowsAffected();
  tx.Commit();
  // Updated only after the commit, so a failed commit leaves the old baseline for the next check.
  for (const auto& [column, value] : toWrite) baseline_.Set(column, value);
  Web = web;
  POS = pos;
  return written;
}
