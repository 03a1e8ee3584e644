/*
 * A fixed table lists each mark-up button's name, caption and opening and closing text. Of finds
 * one entry by button name. Insert wraps a span of text in an opening and closing pair and reports
 * the caret position. Insert does its work on strings only and never reads the table.
 */
#include "HtmlTagClass.h"

#include <QtGlobal>

#include <stdexcept>

namespace {

// The web address a person replaces with the real one.
const QString kScheme = QStringLiteral("http://");

}  // namespace

const std::array<THtmlTagClass::Tag, 12>& THtmlTagClass::Tags() {
  // Image, New Line and HR have an empty closing text, so Insert places only the opening text.
  static const std::array<Tag, 12> tags = {{
      {"ButtonTagBold", "Bold", "<b>", "</b>"},
      {"ButtonTagItalic", "Italic", "<i>", "</i>"},
      {"ButtonTagUnderline", "Underline", "<u>", "</u>"},
      {"ButtonTagBullet", "Bullet", "<li>", "</li>"},
      {"ButtonTahPara", "Paragraph", "<p>", "</p>"},
      {"ButtonTagH1", "Header 1", "<h1>", "</h1>"},
      {"ButtonTagH2", "Header 2", "<h2>", "</h2>"},
      {"ButtonH3", "Header 3", "<h3>", "</h3>"},
      {"ButtonTagImage", "Image", "<img src=\"" + kScheme + "enter image full url path here\" />", QString()},
      {"ButtonTagLink", "URL", "<a href=\"" + kScheme + "enter full url path here\">enter url link caption here",
       "</a>"},
      {"ButtonTagBR", "New Line", "<br />", QString()},
      {"ButtonTagHR", "HR", "<hr />", QString()},
  }};
  return tags;
}

const THtmlTagClass::Tag& THtmlTagClass::Of(const QString& component) {
  // Exact, case-sensitive match on the button name; the first entry that matches wins.
  for (const Tag& tag : Tags())
    if (component == QLatin1String(tag.component)) return tag;
  throw std::out_of_range("No mark-up button " + component.toStdString());
}

THtmlTagClass::Insertion THtmlTagClass::Insert(const QString& text, int start, int length, const QString& opening,
                                                const QString& closing) {
  const int size = static_cast<int>(text.size());
  // Out-of-range values are clamped. For text "abc" with start 5 and length 2, start becomes 3 and
  // length 0, so the tags go at the end.
  start = qBound(0, start, size);
  length = qBound(0, length, size - start);
  Insertion r;
  r.text = text.left(start) + opening + text.mid(start, length) + closing + text.mid(start + length);
  // The caret goes after the closing text: start 2, length 3, "<b>" and "</b>" give 2+3+3+4 = 12.
  r.caret = start + length + static_cast<int>(opening.size() + closing.size());
  return r;
}
