// TParamEditorForm: the name checks, the row, the rewrite of its copies in
// PRODUCTS, the printed list and the multi-add of the parameter-list editors.
#include "ParamEditorForm.h"

#include <QListWidget>
#include <QToolButton>

#include "CodeListGlyphs.h"
#include "CodeListNameClass.h"
#include "CodeListSaveClass.h"
#include "DataModF.h"
#include "FormParamMultiAddF.h"
#include "KuiGuard.h"
#include "KvBusyGuard.h"
#include "KvEdit.h"
#include "KvStringGrid.h"
#include "ProductsRenameClass.h"
#include "WaitClass.h"

namespace {

// Passed to WriteRow, which uses it only when the row of an edit is no longer found.
constexpr const char* kEntryGone =
    "The entry could not be found; another user may have removed it. Nothing has been saved.";
// Side in pixels of the list button; its glyph is drawn 6 pixels smaller, 22 for 28.
constexpr int kListButtonSide = 28;

}  // namespace

TParamEditorForm::TParamEditorForm(const ListKind& kind, QWidget* parent)
    : TCodeListFrameForm(Keeping::Member, parent), kind_(kind) {
  // Lists without multi-add keep SpButMultiAdd null, which SetFieldsEditing and SpButMultiAddClick
  // check before using it.
  if (kind_.multiAdd) {
    SpButMultiAdd = new QToolButton(this);
    SpButMultiAdd->setObjectName("SpButMultiAdd");
    SpButMultiAdd->setToolTip("Add several at once");
    SpButMultiAdd->setAutoRaise(true);
    SpButMultiAdd->setFocusPolicy(Qt::NoFocus);
    SpButMultiAdd->setFixedSize(kListButtonSide, kListButtonSide);
    SpButMultiAdd->setIcon(editors::GlyphIcon(editors::Glyph::Add, kListButtonSide - 6));
    SpButMultiAdd->setCursor(Qt::PointingHandCursor);
    AddListButton(SpButMultiAdd);
    // Named when clicked: the editor's own class is not known yet here.
    connect(SpButMultiAdd, &QToolButton::clicked, this, [this] {
      const kui::HandlerName scope(Where("SpButMultiAddClick"));
      SpButMultiAddClick();
    });
  }
  if (DMDB) DMDB->SmoothFormFonts(this);
}

TParamEditorForm::~TParamEditorForm() = default;

QString TParamEditorForm::ListSQL() const {
  return "select id, name from parameters where type = " + kdb::sql::Quote(kind_.type) + " order by name";
}

void TParamEditorForm::SetFieldsEditing(bool editing) {
  // While a record is edited the multi-add button is disabled, so a multi-add cannot start
  // mid-edit.
  if (SpButMultiAdd) SpButMultiAdd->setEnabled(!editing);
}

// ----- names -------------------------------------------------------------------------------

bool TParamEditorForm::NameTaken(const QString& name, qint64 id) {
  // Example: name "RED " in list COLOUR with id 5 gives TRIM(name) = 'RED' and type = 'COLOUR' ...
  // and id <> 5, so the entry's own row never counts as a clash.
  QString sql = "select name from parameters where " + TCodeListNameClass::SameName("name", name) +
                " and type = " + kdb::sql::Quote(kind_.type);
  // When the editor has a parent, uniqueness is checked only among that parent's entries.
  if (const QString parent = NameParentID(); !parent.isEmpty()) sql += " and parent_id = " + kdb::sql::Int(parent);
  sql += " and id <> " + kdb::sql::Int(id);
  // Exists throws when the SELECT fails, so a failed check stops the save instead of reading as a
  // free name.
  return TCodeListSaveClass::Exists(*DMDB->DBQueryBRules, sql);
}

void TParamEditorForm::CheckInSave(kdb::Database& db) {
  CheckParentInSave();
  TCodeListFrameForm::CheckInSave(db);
}

bool TParamEditorForm::TrimName() {
  return CleanName() || Refuse(kEnterName, EditName);
}


// ----- the row ----------------------------------------------------------------------------

void TParamEditorForm::RunOrThrow(const QString& statement, kdb::Query* query) {
  // RunQuery reports failure by returning false; turning it into a DbError carrying
  // DMDB->LastError sends it down the save's exception path.
  if (!DMDB->RunQuery(statement, query)) throw kdb::DbError(DMDB->LastError);
}

kdb::Query& TParamEditorForm::ReadParamRow(const QStringList& columns, const QMap<QString, QString>& captions) {
  kdb::Query& q = *DMDB->DBQueryRemote1;
  // NAME is always read first and the caller's columns are added to it: {"EXTRA", "PARENT_ID"}
  // selects NAME, EXTRA, PARENT_ID.
  const QStringList all = QStringList{"NAME"} + columns;
  // The type is part of the WHERE, so an id that belongs to another list finds no row.
  RunOrThrow("select " + all.join(", ") + " from parameters where id = " + kdb::sql::Int(CurrentID()) +
                 " and type = " + kdb::sql::Quote(kind_.type),
             &q);
  if (q.RecordCount() == 0) throw kdb::DbError("The entry is no longer there.");
  // The baseline comes from the same read as the fields shown, so a later save compares against
  // exactly what the user saw.
  Baseline.Capture(q, all);
  Baseline.SetCaption("NAME", "Name");
  for (auto it = captions.begin(); it != captions.end(); ++it) Baseline.SetCaption(it.key(), it.value());
  ShowName(q.FieldByName("NAME").AsString());
  // The returned query still stands on the row, for the caller to read its other columns.
  return q;
}

qint64 TParamEditorForm::AppendParam(const kdb::EditBaseline::Values& values) {
  kdb::EditBaseline::Values row = values;
  const auto given = [&values](const char* column) {
    for (const auto& [field, value] : values)
      if (field.compare(QLatin1String(column), Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  row.emplace_back("TYPE", kind_.type);
  // Defaults only fill gaps: values NAME and RATE 5 become NAME, RATE 5, TYPE, VALUE 0.
  if (!given("RATE")) row.emplace_back("RATE", 0);
  if (!given("VALUE")) row.emplace_back("VALUE", 0);
  kdb::EditBaseline none;
  return TCodeListSaveClass::WriteRow(*DMDB->DBTableR1, "PARAMETERS", 0, none, row, kEntryGone);
}

qint64 TParamEditorForm::WriteParam(const kdb::EditBaseline::Values& values) {
  kdb::Table& table = *DMDB->DBTableR1;
  // Cleared first so that a failed write leaves no copies from an earlier save for
  // d_RenameProducts to use.
  copies_.clear();
  qint64 id = 0;
  if (ModeState().Adding()) {
    id = AppendParam(values);
  } else {
    // An edit names its own row: id 0 would append one instead.
    id = CurrentIntID();
    if (id <= 0) throw kdb::DbError("No entry is loaded.");
    TCodeListSaveClass::WriteRow(table, "PARAMETERS", id, Baseline, values, kEntryGone);
  }
  // The table stands on the row as the save left it.
  copies_ = ProductsCopies(table);
  return id;
}

TProductsRenameClass::Copies TParamEditorForm::ProductsCopies(kdb::DataSet& savedRow) const {
  // One copy by default: the row's NAME into kind_.productsNameColumn, e.g. BRANDLABEL_NAME for
  // brands.
  return {{kind_.productsNameColumn, savedRow.FieldByName("NAME").AsString()}};
}

void TParamEditorForm::d_RenameProducts(kdb::Database&, qint64 id) {
  // Empty copies mean WriteParam did not run or failed before taking them; the rename refuses
  // rather than writing nothing.
  if (copies_.empty()) throw kdb::DbError("The saved entry's names for the products are not known.");
  // The statement is built from kind_.productsIdColumn, the saved id and the copies.
  TProductsRenameClass::Run(*DMDB->DBQueryRemote2,
                            TProductsRenameClass::CopyStatement(kind_.productsIdColumn, QString::number(id), copies_));
}

// By default a multi-add entry is a row with its name alone, plus what AppendParam adds.
void TParamEditorForm::d_WriteMultiAddEntry(const QString& name) { AppendParam({{"NAME", name}}); }

std::unique_ptr<TQuickReport1> TParamEditorForm::CreatePrintForm() {
  return std::make_unique<TQuickReport1>(
      QPageLayout::Portrait, 100,
      std::vector<TPrintColumn>{{"ID:", "QRLabelID", 4, 60}, {"NAME:", "QRLabelName", 70, 400}});
}

bool TParamEditorForm::ReadPickItems(const QString& select, QStringList& items, int* defaultIndex) {
  items.clear();
  // -1 is set before anything can fail, so a failed statement leaves no stale default.
  if (defaultIndex) *defaultIndex = -1;
  kdb::Query* q = DMDB->DBQueryBRules;
  if (!DMDB->RunQuery(select, q)) return false;
  for (q->First(); !q->Eof(); q->Next()) {
    const qint64 id = q->FieldByName("ID").AsInteger();
    items << q->FieldByName("NAME").AsString() + "=" + QString::number(id);
    if (defaultIndex && q->FieldByName("PARENT_ID").AsInteger() == id) *defaultIndex = int(items.size()) - 1;
  }
  return true;
}

bool TParamEditorForm::FillPrintGridFrom(const QString& select, const QStringList& columns) {
  kdb::Query* q = DMDB->DBQueryRemote1;
  if (!DMDB->RunQuery(select, q)) return false;
  StringGrid1->SetColCount(int(columns.size()));
  StringGrid1->SetRowCount(q->RecordCount());
  int row = 0;
  for (q->First(); !q->Eof(); q->Next(), ++row) {
    QStringList texts;
    for (const QString& c : columns) texts << q->FieldByName(c).AsString();
    StringGrid1->SetRowTexts(row, texts);
  }
  return true;
}

// ----- several at once ---------------------------------------------------------------------

TParamMultiAddClass::Result TParamEditorForm::SaveMultiAdd(const QStringList& lines) {
  TWaitClass wait;
  kui::KvBusyGuard busy(this, kSaving, QString(), &wait);
  // The name check passes id 0, so every existing row of the list counts; the parent check runs as
  // Save's check, under the lock and before the first entry.
  return TParamMultiAddClass::Save(
      *DMDB->DBDatabaseRemote, lines, [this](const QString& name) { return NameTaken(name, 0); },
      [this](const QString& name) { d_WriteMultiAddEntry(name); }, Where("SaveMultiAdd"),
      [this] { CheckParentInSave(); });
}

void TParamEditorForm::SpButMultiAddClick() {
  try {
    // Guards against a click that arrives while editing or on a list without the button;
    // MultiAddAllowed tells the user itself when it refuses.
    if (!SpButMultiAdd || Editing() || !MultiAddAllowed()) return;
    QStringList lines;
    {
      TFormParamMultiAdd dialog(this);
      if (!dialog.Execute()) return;
      lines = dialog.Lines();
    }
    // Declared outside the try so that after a thrown save it stays all zero and no failed-entries
    // message follows.
    TParamMultiAddClass::Result result;
    try {
      result = SaveMultiAdd(lines);
    } catch (const TCodeListRefusal& r) {
      // A refusal, such as a removed parent, is shown as it stands; other errors are also logged.
      DMDB->ShowMessage(r.Message());
    } catch (const std::exception& e) {
      DMDB->LogException(e, Where("SpButMultiAddClick"));
      DMDB->ShowMessage(QString(kMultiAddFailed) + "\n\n" + TDMDB::ExceptionMessage(e));
    }
    // The list again, with what this and other users added.
    if (LoadList()) SelectEntry(ReselectIndex(0));
    if (result.failed > 0) DMDB->ShowMessage(TParamMultiAddClass::FailedMessage(result));
  } catch (const std::exception& e) {
    DMDB->LogException(e, Where("SpButMultiAddClick"));
    DMDB->ShowMessage("Error: " + TDMDB::ExceptionMessage(e));
  }
}
