/*
 * Keeps a one-line edit box on one line, optionally in capitals and limited to digits. A validator
 * rewrites typed and pasted input and refuses what fails the filter. A textChanged hook
 * upper-cases text set by code, which the validator never sees.
 */
#include "KvEdit.h"

#include <QValidator>

namespace kui {
namespace {

// Upper-cases and filters what the person types, keeping the caret in place.
class EditValidator : public QValidator {
 public:
  explicit EditValidator(KvEdit* edit) : QValidator(edit), edit_(edit) {}
  State validate(QString& input, int& pos) const override {
    if (const QString line = KvEdit::OneLine(input); line.size() != input.size() || line != input) {
      // For example, "a\r\nb" with the caret at 4 becomes "a b", three characters long, and the
      // caret moves to 3.
      pos = qMax(0, pos - static_cast<int>(input.size() - line.size()));  // a CR LF pair became one blank
      input = line;
    }
    if (edit_->Case() == KvEdit::CharCase::Upper) {
      const QString upper = input.toUpper();
      if (upper != input) {
        pos += static_cast<int>(upper.size() - input.size());  // e.g. a sharp s becomes "SS"
        input = upper;
      }
    }
    return KvEdit::Passes(edit_->InputFilter(), input) ? Acceptable : Invalid;
  }

 private:
  KvEdit* edit_;
};

}  // namespace

KvEdit::KvEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new EditValidator(this));
  connect(this, &QLineEdit::textChanged, this, &KvEdit::FixCase);
}

void KvEdit::SetCharCase(CharCase c) {
  case_ = c;
  FixCase();
}

void KvEdit::SetFilter(Filter f) { filter_ = f; }

// 32767 is QLineEdit's default limit, shown as 0 for no limit.
int KvEdit::MaxLength() const { return maxLength() >= 32767 ? 0 : maxLength(); }

void KvEdit::SetMaxLength(int n) { setMaxLength(n <= 0 ? 32767 : n); }

bool KvEdit::Passes(Filter f, const QString& text) {
  if (f == Filter::None) return true;
  int points = 0;
  for (const QChar ch : text) {
    // Only Decimal skips a point, and only the first: in "1.5.2" the second point counts 2,
    // reaches the digit test and fails. Empty text passes.
    if (ch == QChar('.') && f == Filter::Decimal && ++points == 1) continue;
    if (ch < QChar('0') || ch > QChar('9')) return false;
  }
  return true;
}

QString KvEdit::OneLine(const QString& text) {
  if (!text.contains(u'\t') && !text.contains(u'\r') && !text.contains(u'\n')) return text;
  QString line = text;
  // Pairs are replaced before single characters, so CR LF gives one blank, not two.
  line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  for (QChar& c : line)
    if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
  return line;
}

// Text set by code bypasses the validator; bring it to capitals here.
void KvEdit::FixCase() {
  if (fixing_ || case_ != CharCase::Upper) return;
  const QString t = text();
  const QString upper = t.toUpper();
  if (upper == t) return;
  // setText emits textChanged again, and the flag stops that nested call; the caret is put back
  // because setText moves it to the end.
  fixing_ = true;
  const int pos = cursorPosition();
  setText(upper);
  setCursorPosition(pos);
  fixing_ = false;
}

}  // namespace kui
