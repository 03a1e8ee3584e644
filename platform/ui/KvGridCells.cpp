/*
 * Keeps each grid cell as a 32-bit code whose two low bits give its kind. Encode tries a whole
 * number, then cents, then a digit run, and only then the shared text table, which it reaches
 * through a per-column cache of the last text and then a hash; Decode turns a code back into the
 * same text. SetText and SetRow keep running counts of table-text and digit cells through Count,
 * and only these two call CompactWhenStale afterwards. Clears and cuts lower the counts but never
 * compact.
 */
#include "KvGridCells.h"

#include <algorithm>

namespace kui {
namespace {

// Two bits go to the kind, which leaves thirty for a signed value from -2^29 to 2^29-1 that
// survives the shift left by two. So 536870911 is a number, while 536870912 falls through to a
// digit run.
constexpr qint64 kLowestNumber = -(qint64(1) << 29);
constexpr qint64 kHighestNumber = (qint64(1) << 29) - 1;
constexpr size_t kSlack = 1024;  // stale texts a table may hold whatever the cells show

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The texts of the quantities reports show most, made once for every grid:
// reading such a cell allocates nothing.
const QString& SmallNumberText(qint64 n) {
  // Holds 10999 strings, "-999" to "9999", indexed by n - kLow: -999 sits at 0 and 0 sits at 999.
  constexpr qint64 kLow = -999, kHigh = 9999;
  static const std::vector<QString> texts = [] {
    std::vector<QString> t;
    t.reserve(size_t(kHigh - kLow + 1));
    for (qint64 i = kLow; i <= kHigh; ++i) t.push_back(QString::number(i));
    return t;
  }();
  static const QString none;
  return n >= kLow && n <= kHigh ? texts[size_t(n - kLow)] : none;
}

// A whole number as QString::number writes it (no sign but a leading "-",
// no leading zero, no "-0"), within what a cell holds.
bool ReadNumber(const QString& text, qint64& value) {
  const qsizetype n = text.size();
  // Ten characters hold the longest text in range, "-536870912". Longer texts are refused before
  // the loop, which also keeps v far from overflowing.
  if (n == 0 || n > 10) return false;
  const bool negative = text[0] == u'-';
  const qsizetype first = negative ? 1 : 0;
  // Refuses "-" alone and any leading zero except "0" itself ("007", "-0" and "-05" all fail), so
  // every accepted text is exactly what Decode writes back.
  if (first == n || (text[first] == u'0' && (n - first > 1 || negative))) return false;
  qint64 v = 0;
  for (qsizetype i = first; i < n; ++i) {
    if (!IsDigit(text[i])) return false;
    v = v * 10 + (text[i].unicode() - u'0');
  }
  value = negative ? -v : v;
  return value >= kLowestNumber && value <= kHighestNumber;
}

// Money as reports write it, two decimals ("12.50", "-0.99", no "-0.00"),
// as whole cents within what a cell holds.
bool ReadCents(const QString& text, qint64& cents) {
  const qsizetype n = text.size();
  // Needs a unit digit, the point third from the end and two decimals; "0.50" is the shortest such
  // text. "-.50" and "01.50" are refused just below.
  if (n < 4 || n > 12 || text[n - 3] != u'.') return false;
  const bool negative = text[0] == u'-';
  const qsizetype first = negative ? 1 : 0;
  const qsizetype units = n - 3 - first;
  if (units < 1 || (units > 1 && text[first] == u'0')) return false;
  qint64 v = 0;
  for (qsizetype i = first; i < n; ++i) {
    if (i == n - 3) continue;
    if (!IsDigit(text[i])) return false;
    v = v * 10 + (text[i].unicode() - u'0');
  }
  // "-0.00" would come back as "0.00", so it is left to the text table.
  if (negative && v == 0) return false;
  cents = negative ? -v : v;
  return cents >= kLowestNumber && cents <= kHighestNumber;
}

// Up to kMaxDigits digits and nothing else.
bool ReadDigits(const QString& text, int maxDigits, quint64& value) {
  // Seventeen digits stay below 2^57, so the value shifted left by five still fits 64 bits, and a
  // length of up to 17 fits the five low bits. Only texts that ReadNumber and ReadCents refused
  // get here, such as "007" or "1234567890".
  if (text.isEmpty() || text.size() > maxDigits) return false;
  quint64 v = 0;
  for (const QChar c : text) {
    if (!IsDigit(c)) return false;
    v = v * 10 + (c.unicode() - u'0');
  }
  value = v;
  return true;
}

}  // namespace

KvGridCells::Cell KvGridCells::Code(int col, int row) const {
  if (row < 0 || col < 0 || row >= static_cast<int>(rows_.size())) return kEmpty;
  const std::vector<Cell>& r = rows_[size_t(row)];
  return col < static_cast<int>(r.size()) ? r[size_t(col)] : kEmpty;
}

QString KvGridCells::Text(int col, int row) const { return Decode(Code(col, row)); }

QString KvGridCells::Decode(Cell c) const {
  switch (c & 3) {
    case kNumber: {
      // Shifting the signed 32-bit value right brings the sign back: -3 is stored as -12 | 1 =
      // -11, and -11 >> 2 is -3.
      const qint64 n = static_cast<qint32>(c) >> 2;
      const QString& shared = SmallNumberText(n);
      return shared.isNull() ? QString::number(n) : shared;
    }
    case kCents: {
      const qint64 cents = static_cast<qint32>(c) >> 2;
      // Units and cents come from the magnitude, with the sign written in front and the rest
      // padded to two digits: -99 gives "-0.99" and 1250 gives "12.50".
      const qint64 units = (cents < 0 ? -cents : cents) / 100, rest = (cents < 0 ? -cents : cents) % 100;
      return QString(cents < 0 ? "-%1.%2" : "%1.%2").arg(units).arg(rest, 2, 10, QChar(u'0'));
    }
    case kDigits: {
      const quint64 packed = digits_[c >> 2];
      quint64 value = packed >> 5;
      // The text starts as zeros of the stored length and takes the value's digits from the right.
      // Length 10 with value 12301 gives "0000012301"; value 0 leaves only the zeros.
      QString text(qsizetype(packed & 31), u'0');
      for (qsizetype i = text.size() - 1; i >= 0 && value > 0; --i, value /= 10)
        text[i] = QChar(char16_t(u'0' + value % 10));
      return text;
    }
    default:
      // Table places start at 1, since place 0 of kText is kEmpty, so place p is texts_[p - 1].
      return c == kEmpty ? QString() : texts_[(c >> 2) - 1];
  }
}

KvGridCells::Cell KvGridCells::Encode(const QString& text, int col) {
  if (text.isEmpty()) return kEmpty;
  qint64 number = 0;
  if (ReadNumber(text, number)) return (static_cast<Cell>(static_cast<qint32>(number)) << 2) | kNumber;
  if (ReadCents(text, number)) return (static_cast<Cell>(static_cast<qint32>(number)) << 2) | kCents;
  quint64 digits = 0;
  // Each call appends a new digits_ entry, even for a text already stored, so two cells holding
  // "0012" get two different codes. For that reason SetText compares digit cells as text.
  if (ReadDigits(text, kMaxDigits, digits)) {
    digits_.push_back(digits << 5 | quint64(text.size()));
    return static_cast<Cell>((digits_.size() - 1) << 2) | kDigits;
  }
  if (col >= static_cast<int>(lastText_.size())) lastText_.resize(size_t(col) + 1);
  auto& last = lastText_[size_t(col)];
  // The same string as before (shared, as reports hand a repeated text on) needs no comparing.
  const bool same = last.first.constData() == text.constData() && last.first.size() == text.size();
  if (last.second != kEmpty && (same || last.first == text)) return last.second;
  auto known = textCodes_.constFind(text);
  if (known == textCodes_.cend()) {
    texts_.push_back(text);
    known = textCodes_.insert(text, static_cast<Cell>(texts_.size() << 2) | kText);
  }
  last = {text, known.value()};
  return known.value();
}

// Numbers and cents use no store, so only table texts and digit runs are counted. kEmpty, which is
// kText place 0, is skipped first.
void KvGridCells::Count(Cell c, int by) {
  if (c == kEmpty) return;
  if ((c & 3) == kText) textCells_ += by;
  else if ((c & 3) == kDigits) digitCells_ += by;
}

void KvGridCells::CountRow(const std::vector<Cell>& cells, int by) {
  for (const Cell c : cells) Count(c, by);
}

// Writing the empty text past the stored rows, or past a row's end, returns false without growing,
// because those cells already read as empty.
bool KvGridCells::SetText(int col, int row, const QString& text, int width) {
  if (row < 0 || col < 0) return false;
  if (row >= static_cast<int>(rows_.size())) {
    if (text.isEmpty()) return false;
    rows_.resize(size_t(row) + 1);
  }
  std::vector<Cell>& r = rows_[size_t(row)];
  if (col >= static_cast<int>(r.size())) {
    if (text.isEmpty()) return false;
    // A row too short for col grows to at least width cells, so filling it left to right resizes
    // it only once.
    r.resize(size_t(std::max(col + 1, width)));
  }
  const Cell before = r[size_t(col)];
  // The same text again changes nothing. Digits are kept per cell, so they
  // are compared as text; every other kind keeps one cell per text.
  if ((before & 3) == kDigits && Decode(before) == text) return false;
  const Cell after = Encode(text, col);
  // For numbers, cents and table texts an equal text gives an equal code, so this catches an
  // unchanged cell.
  if (after == before) return false;
  Count(before, -1);
  Count(after, 1);
  r[size_t(col)] = after;
  CompactWhenStale();
  return true;
}

void KvGridCells::SetRow(int row, const std::vector<QString>& texts) {
  if (row < 0) return;
  size_t used = texts.size();
  while (used > 0 && texts[used - 1].isEmpty()) --used;
  if (row >= static_cast<int>(rows_.size())) {
    if (used == 0) return;
    rows_.resize(size_t(row) + 1);
  }
  std::vector<Cell> cells(used);
  for (size_t c = 0; c < used; ++c) cells[c] = Encode(texts[c], static_cast<int>(c));
  CountRow(rows_[size_t(row)], -1);
  CountRow(cells, 1);
  rows_[size_t(row)] = std::move(cells);
  CompactWhenStale();
}

void KvGridCells::ClearRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  CountRow(rows_[size_t(row)], -1);
  std::vector<Cell>().swap(rows_[size_t(row)]);
}

void KvGridCells::ClearCol(int col) {
  if (col < 0) return;
  for (std::vector<Cell>& r : rows_) {
    if (col >= static_cast<int>(r.size())) continue;
    Count(r[size_t(col)], -1);
    r[size_t(col)] = kEmpty;
  }
}

void KvGridCells::Clear() { *this = KvGridCells(); }

void KvGridCells::CutRows(int rows) {
  rows = std::max(0, rows);
  if (rows >= static_cast<int>(rows_.size())) return;
  for (size_t r = size_t(rows); r < rows_.size(); ++r) CountRow(rows_[r], -1);
  rows_.resize(size_t(rows));
  // With no rows left, no cell can point into the table or the digit store, so those are dropped
  // as well.
  if (rows == 0) Clear();
}

void KvGridCells::CutCols(int cols) {
  cols = std::max(0, cols);
  for (std::vector<Cell>& r : rows_) {
    if (static_cast<int>(r.size()) <= cols) continue;
    for (size_t c = size_t(cols); c < r.size(); ++c) Count(r[c], -1);
    r.resize(size_t(cols));
  }
}

void KvGridCells::InsertRow(int row) {
  // Rows at or past the stored ones already read as empty, so shifting them would change no text.
  if (row >= 0 && row < static_cast<int>(rows_.size())) rows_.insert(rows_.begin() + row, std::vector<Cell>());
}

void KvGridCells::EraseRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  CountRow(rows_[size_t(row)], -1);
  rows_.erase(rows_.begin() + row);
}

void KvGridCells::CompactWhenStale() {
  // With 100 table-text cells, the table is rebuilt only once it holds more than 2*100 + 1024 =
  // 1224 texts.
  const bool staleTexts = texts_.size() > size_t(2 * textCells_) + kSlack;
  const bool staleDigits = digits_.size() > size_t(2 * digitCells_) + kSlack;
  if (!staleTexts && !staleDigits) return;
  // Every text and digits a cell shows, once, in new places.
  std::vector<QString> texts;
  std::vector<quint64> digits;
  // Indexed by old place (places start at 1, hence the + 1), it maps each old text to its new
  // code, so a text shown by many cells is copied once.
  std::vector<Cell> newText(texts_.size() + 1, kEmpty);
  QHash<QString, Cell> codes;
  for (std::vector<Cell>& r : rows_) {
    for (Cell& c : r) {
      if ((c & 3) == kDigits) {
        digits.push_back(digits_[c >> 2]);
        c = static_cast<Cell>((digits.size() - 1) << 2) | kDigits;
      } else if ((c & 3) == kText && c != kEmpty) {
        Cell& moved = newText[c >> 2];
        if (moved == kEmpty) {
          texts.push_back(texts_[(c >> 2) - 1]);
          moved = static_cast<Cell>(texts.size() << 2) | kText;
          codes.insert(texts.back(), moved);
        }
        c = moved;
      }
    }
  }
  texts_ = std::move(texts);
  textCodes_ = std::move(codes);
  digits_ = std::move(digits);
  // Cached codes point to the old places and would now decode to other texts.
  lastText_.clear();
}

}  // namespace kui
