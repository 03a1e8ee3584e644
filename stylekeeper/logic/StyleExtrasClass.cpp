/*
 * Holds the statements and text rules of the options and charges pages. Options pass through
 * ShownOption when loaded and StoredOption when saved, with only CASE UNITS and CASE PRICE treated
 * specially; charge cells go through ChargeTextAfterEnter while typed and ChargeAmount when saved.
 */
#include "StyleExtrasClass.h"

#include "Format.h"
#include "KvDb.h"

namespace {

// A whole number as the options read one: optional sign and digits.
std::optional<qint64> WholeNumber(const QString& text) {
  // IsInteger screens the text first, and ok still rejects digits too long for qint64.
  const QString t = text.trimmed();
  if (!kdb::sql::IsInteger(t)) return std::nullopt;
  bool ok = false;
  const qint64 v = t.toLongLong(&ok);
  return ok ? std::optional<qint64>(v) : std::nullopt;
}

}  // namespace

// ----- options -------------------------------------------------------------------------

QString TStyleExtrasClass::OptionListSQL() {
  // id orders options of the same name, so their order is fixed.
  return "select id, name from parameters where type = 'PRODUCT OPTION' ORDER BY NAME, id";
}

QString TStyleExtrasClass::OptionValuesSQL(const QString& rootPLU) {
  // Ordered by id, so the first row of each option, the one the page shows and writes, comes
  // first.
  return "select id, option_id, value from productoptions where root_plu = " + kdb::sql::Quote(rootPLU) +
         " order by id";
}

QString TStyleExtrasClass::ShownOption(const QString& name, const QString& stored, Currency retail,
                                       const std::function<int()>& ratioTotal) {
  if (name == kCasePrice) {
    const std::optional<double> price = kos::TextToFloat(stored);
    // A retail of 12.50 and a ratio total of 6 shows "75.00".
    if (!price || *price == 0) return kos::FormatFloat("0.00", retail * ratioTotal());
    return stored;
  }
  if (name == kCaseUnits) {
    const std::optional<qint64> units = WholeNumber(stored);
    // A stored "0", "" or "abc" shows the ratio total.
    if (!units || *units == 0) return QString::number(ratioTotal());
    return stored;
  }
  return stored;
}

QString TStyleExtrasClass::StoredOption(const QString& name, const QString& typed) {
  const QString value = typed.trimmed();
  if (name == kCaseUnits) {
    const std::optional<qint64> units = WholeNumber(value);
    // A typed " 12 " stores "12"; "abc", "" and -1 store "0".
    return units && *units != -1 ? QString::number(*units) : QStringLiteral("0");
  }
  if (name == kCasePrice) {
    const std::optional<Currency> price = kos::TryTextToCurrency(value);
    // A typed "12.5" stores "12.50".
    return price ? kos::FormatFloat("0.00", *price) : QStringLiteral("0");
  }
  // Other options are stored as typed, only trimmed.
  return value;
}

// ----- charges -------------------------------------------------------------------------

QString TStyleExtrasClass::ChargeListSQL() {
  // Ordered by id, so charges show in the order they were made.
  return "select name, rate, value from parameters where type = 'CHARGE' order by id";
}

QString TStyleExtrasClass::StyleChargesSQL(const QString& style) {
  return "select id, charge, cost_price, retail_price from productscharges where style = " + kdb::sql::Quote(style) +
         " order by id";
}

std::optional<QString> TStyleExtrasClass::ChargeTextAfterEnter(const QString& text) {
  // An empty cell stays empty instead of becoming "0.00".
  if (text.isEmpty()) return text;
  const std::optional<Currency> amount = kos::TryTextToCurrency(text);
  if (!amount) return std::nullopt;
  return kos::FormatFloat("0.00", *amount);
}

std::optional<Currency> TStyleExtrasClass::ChargeAmount(const QString& text) {
  // Text of blanks only reads as a zero amount; any other text must parse as money.
  if (text.trimmed().isEmpty()) return Currency();
  return kos::TryTextToCurrency(text);
}
