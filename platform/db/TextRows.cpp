/*
 * Buffers rows of text values compactly. Append writes each row into large blocks as one tag byte
 * per column (null, a short length, or a long-text mark), then the value bytes, a long value
 * preceded by its four-byte length. Locate keeps the value offsets of the last row read, so Get
 * reads the fields of one row while decoding its tags once.
 */
#include "TextRows.h"

#include <cstring>

namespace kdb {

char* TextRows::Allocate(size_t size) {
  if (size > kBlock) {  // a row of huge texts gets a block of its own, before the current one
    auto big = std::make_unique_for_overwrite<char[]>(size);
    char* p = big.get();
    // Inserted before the last block, so blocks_.back() stays the block rows are appended to and
    // used_ still counts its bytes.
    blocks_.insert(blocks_.empty() ? blocks_.end() : blocks_.end() - 1, std::move(big));
    return p;
  }
  if (used_ + size > kBlock) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlock));
    used_ = 0;
  }
  char* p = blocks_.back().get() + used_;
  used_ += size;
  return p;
}

void TextRows::Append(const char* const* values, const int* lengths) {
  size_t size = size_t(columns_);
  for (int c = 0; c < columns_; ++c)
    if (values[c]) size += size_t(lengths[c]) + (lengths[c] > kMaxShort ? 4 : 0);
  char* row = Allocate(size);
  char* at = row + columns_;
  for (int c = 0; c < columns_; ++c) {
    if (!values[c]) {
      row[c] = char(kNull);
      continue;
    }
    const int n = lengths[c];
    if (n > kMaxShort) {
      row[c] = char(kLong);
      std::memcpy(at, &n, 4);
      at += 4;
    } else {
      row[c] = char(n);
    }
    std::memcpy(at, values[c], size_t(n));
    at += n;
  }
  rowStart_.push_back(row);
}

void TextRows::Locate(int row) const {
  const char* r = rowStart_[size_t(row)];
  // Values start after the tags; a null takes no bytes, so its offset equals the next value's.
  size_t at = size_t(columns_);
  for (int c = 0; c < columns_; ++c) {
    offsets_[size_t(c)] = at;
    const auto tag = static_cast<unsigned char>(r[c]);
    if (tag == kNull) continue;
    int n = tag;
    if (tag == kLong) {
      std::memcpy(&n, r + at, 4);
      at += 4;
    }
    at += size_t(n);
  }
  located_ = row;
}

bool TextRows::Get(int row, int col, const char*& text, int& length) const {
  if (row != located_) Locate(row);
  const char* r = rowStart_[size_t(row)];
  const auto tag = static_cast<unsigned char>(r[col]);
  if (tag == kNull) return false;
  const char* p = r + offsets_[size_t(col)];
  if (tag == kLong) {
    std::memcpy(&length, p, 4);
    text = p + 4;
  } else {
    length = tag;
    text = p;
  }
  return true;
}

}  // namespace kdb
