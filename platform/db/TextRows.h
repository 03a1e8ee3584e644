#pragma once
// Rows of text values held compactly, filled a row at a time as a server's
// result arrives: per row one length byte per column (kNull for NULL,
// kLong for a text longer than kMaxShort, whose four-byte length comes
// first among its bytes), then the texts back to back, the rows one after
// another in blocks of 1 MB. A result of a million rows so takes little
// more than its texts, where libpq keeps a pointer and a length besides for
// every value and the whole result twice while it is copied.
//
//   TextRows rows(3);
//   rows.Append(values, lengths);        // values[c] == nullptr: NULL
//   const char* s; int len;
//   if (rows.Get(0, 2, s, len)) ...      // false: NULL
//
// Nothing outside platform/db includes this header.
#include <memory>
#include <vector>

namespace kdb {

class TextRows {
 public:
  explicit TextRows(int columns) : columns_(columns), offsets_(size_t(columns)) {}

  int Count() const { return static_cast<int>(rowStart_.size()); }
  void Append(const char* const* values, const int* lengths);
  // The text of a value (not NUL-terminated); false for NULL.
  bool Get(int row, int col, const char*& text, int& length) const;

 private:
  static constexpr unsigned char kNull = 255;
  static constexpr unsigned char kLong = 254;
  static constexpr int kMaxShort = 253;
  static constexpr size_t kBlock = 1 << 20;

  char* Allocate(size_t size);
  void Locate(int row) const;

  int columns_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t used_ = kBlock;  // in the last block; full before the first
  std::vector<const char*> rowStart_;
  // Where each value of row located_ starts. A result is read by one thread.
  mutable std::vector<size_t> offsets_;
  mutable int located_ = -1;
};

}  // namespace kdb
