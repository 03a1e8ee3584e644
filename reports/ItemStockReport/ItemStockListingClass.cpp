/*
 * Supplies the product stock listing to TStockListingClass: its screen and print columns, the
 * run's SQL, how a row is read into a TItemStockRecord, and the quantity, cost and retail totals.
 * A run calls BindRun to find the fields once and BeginRun to zero the grand sums. For each group
 * it calls BeginGroup, then AddRecord per row, which returns the 14 cells and adds to the group
 * sums, then GroupTotalsRow, which folds the group into the grand sums. GrandTotalsRow closes the
 * run. A group that never reaches GroupTotalsRow before the next BeginGroup is left out of the
 * grand totals.
 */
#include "ItemStockListingClass.h"

#include "KVQuantityTextClass.h"
#include "KvDb.h"
#include "StockGroupByClass.h"

// The table is a function-local static, built on the first call and shared by every instance.
const std::vector<TStockListingClass::Column>& TItemStockListingClass::Columns() const {
  // The PLU column starts 4 px wide on screen and is as wide as its PLUs and
  // "Totals" once a run has filled it (the user may still change it).
  static const std::vector<Column> columns{
      {"PLU", 4, false, "PLU", "QRLabRootPLU", 76, true},
      {"Supplier", 72, false, "Supplier", "QRLabSupplier", 96},
      {"", 72, false, "", "QRLabGroupBy", 92},
      {"Style", 96, false, "Style", "QRLabStyle", 104},
      {"Colour", 80, false, "Colour", "QRLabColour", 88},
      {"Size", 48, false, "Size", "QRLabSize", 48},
      {"Category", 72, false, "Category", "QRLabCat", 92},
      // A department of eighteen characters ("KNITWEAR CARDIGANS") prints whole.
      {"Department", 72, false, "Department", "QRLabDept", 124},
      {"Description", 96, false, "Description", "QRLabDesc", 152},
      {"Cost", 48, true, "Cost", "QRLabAVGCost", 64},
      {"Retail", 48, true, "Retail", "QRLabAVGRetail", 64},
      {"Qty", 48, true, "Quantity", "QRLabQTY", 64},
      {"T. Cost", 72, true, "Total Cost", "QRLabTotCost", 84},
      {"T. Retail", 72, true, "Total Retail", "QRLabTotRetail", 84},
  };
  return columns;
}

QString TItemStockListingClass::RunStatement(const TGroupChoice& group, const QStringList& ids, bool allValues,
                                             const QString& branchCondition) const {
  // Within a value: style, colour and size, NULLs first on both engines; the
  // PLU orders what those leave equal.
  const QString idList = IdList(ids);
  // The group's id and name columns are renamed to kGroupIdField and kGroupNameField, so the same
  // field names work for any grouping. Ordering by gr.group_rank first keeps the rows of one group
  // together in the order GroupRanks gives.
  return "select p." + group.IdColumn + " as " + kGroupIdField +
         ", p.plu, p.supplier_name, p.style, p.colour_name, p.size_name, p.category_name,"
         " p.department_name, p.description, p." + group.NameColumn + " as " + kGroupNameField +
         ", s.total_stock, p.current_cost_price, p.retail_price from " +
         StockPerPlu(group, idList, allValues, branchCondition, false) + " inner join " + GroupRanks(group, idList) +
         " on gr.id = p." + group.IdColumn + " where p." + group.IdColumn + " in " + idList +
         " order by gr.group_rank, p.style nulls first, p.colour_name nulls first, p.size_offset nulls first, p.plu";
}

// The record's fields, in the order ReadFields reads them.
std::vector<kdb::Field*> TItemStockListingClass::Fields(kdb::DataSet& q) {
  // The position of each name is the index ReadFields uses. For example, f[2] is the group name
  // and f[11] is total_stock.
  return FindFields(q, {"plu", "supplier_name", kGroupNameField, "style", "colour_name", "size_name", "category_name",
                        "department_name", "description", "current_cost_price", "retail_price", "total_stock"});
}

void TItemStockListingClass::ReadFields(const std::vector<kdb::Field*>& f, TItemStockRecord& r) {
  // Into the record of the row before: a name it repeats costs no new string.
  f[0]->AsStringInto(r.Plu);
  f[1]->AsStringInto(r.Supplier);
  f[2]->AsStringInto(r.Group);
  f[3]->AsStringInto(r.Style);
  f[4]->AsStringInto(r.Colour);
  f[5]->AsStringInto(r.Size);
  f[6]->AsStringInto(r.Category);
  f[7]->AsStringInto(r.Department);
  f[8]->AsStringInto(r.Description);
  // Cost and retail are read as Currency and the quantity as an integer, so the totals in
  // AddRecord are computed in Currency.
  r.Cost = f[9]->AsCurrency();
  r.Retail = f[10]->AsCurrency();
  r.Qty = f[11]->AsInteger();
}

TItemStockRecord TItemStockListingClass::ReadRecord(kdb::DataSet& q) {
  TItemStockRecord r;
  // The fields are looked up again on every call; BindRun keeps them in bound_ so a run can skip
  // that lookup.
  ReadFields(Fields(q), r);
  return r;
}

void TItemStockListingClass::BindRun(kdb::DataSet& q) {
  bound_ = Fields(q);
  record_ = {};
}

void TItemStockListingClass::BeginRun() { grand_ = {}; }

void TItemStockListingClass::BeginGroup() { group_ = {}; }

QStringList TItemStockListingClass::AddRecord(const TItemStockRecord& r) {
  // Line totals are unit price times quantity, such as 10.50 * 6 = 63.00. A negative quantity
  // gives negative totals, such as 10.50 * -2 = -21.00, and these still add into the group sums.
  const Currency totCost = r.Cost * r.Qty;
  const Currency totRetail = r.Retail * r.Qty;
  group_.qty += r.Qty;
  group_.cost += totCost;
  group_.retail += totRetail;
  // The seven repeated text columns pass through texts_[0] to texts_[6] in order; PLU and size are
  // placed as read.
  return {r.Plu, texts_[0](r.Supplier), texts_[1](r.Group), texts_[2](r.Style), texts_[3](r.Colour), r.Size,
          texts_[4](r.Category), texts_[5](r.Department), texts_[6](r.Description), cost_(r.Cost),
          retail_(r.Retail), KVQuantityTextClass::Text(r.Qty), MoneyText(totCost), MoneyText(totRetail)};
}

QStringList TItemStockListingClass::SumsRow(const Sums& s) const {
  // Only the quantity, total cost and total retail cells are filled in; TotalsRow supplies the
  // rest of the row.
  return TotalsRow({{cQty, QString::number(s.qty)}, {cTotCost, MoneyText(s.cost)}, {cTotRetail, MoneyText(s.retail)}});
}

QStringList TItemStockListingClass::GroupTotalsRow() {
  // Each call adds the current group into the grand sums again, so it must run exactly once per
  // group.
  grand_.qty += group_.qty;
  grand_.cost += group_.cost;
  grand_.retail += group_.retail;
  return SumsRow(group_);
}

QStringList TItemStockListingClass::GrandTotalsRow() const { return SumsRow(grand_); }
