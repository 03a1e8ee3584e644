/*
 * Factory functions that make the window's child widgets with one shared look. Each sets the
 * parent, the object name and a few fixed properties, then returns the widget for the caller to
 * place. AddSheet makes a page with an optional bold title and appends it to the stacked widget.
 * SetTextWhole widens a box's limit before it writes program text into it.
 */
#include "StyleKeeperControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "KvEdit.h"

namespace skui {

QToolButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int width) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(caption);
  b->setAutoRaise(true);
  // Qt::NoFocus means a click on the button leaves keyboard focus where it was, such as an edit
  // box being typed in.
  b->setFocusPolicy(Qt::NoFocus);
  b->setMinimumHeight(28);
  if (width > 0) b->setFixedWidth(width);
  return b;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  // With a null name the object name stays unset, so no lookup by name finds the label.
  if (name) l->setObjectName(name);
  return l;
}

QComboBox* MakePickList(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setMaxVisibleItems(12);
  c->setMinimumWidth(260);
  return c;
}

kui::KvEdit* MakeEdit(QWidget* parent, const char* name, int maxLength) {
  auto* e = new kui::KvEdit(parent);
  e->setObjectName(name);
  e->SetCharCase(kui::KvEdit::CharCase::Upper);
  if (maxLength > 0) e->SetMaxLength(maxLength);
  return e;
}

QLabel* MakePanel(QWidget* parent, const char* name, const QString& caption) {
  auto* p = MakeLabel(parent, name, caption);
  // A plain grey box: the light half of a sunken bevel would vanish into
  // the white form.
  p->setStyleSheet("QLabel { border: 1px solid #a0a0a0; padding: 1px 4px; }");
  p->setMinimumWidth(90);
  return p;
}

QLineEdit* MakeReadOnly(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setReadOnly(true);
  return e;
}

QWidget* AddSheet(QStackedWidget* pages, const QString& name, const QString& title) {
  auto* sheet = new QWidget(pages);
  sheet->setObjectName(name);
  auto* layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(8, 8, 8, 8);
  if (!title.isEmpty()) {
    auto* caption = MakeLabel(sheet, nullptr, title);
    QFont f = caption->font();
    f.setPixelSize(19);
    f.setBold(true);
    caption->setFont(f);
    layout->addWidget(caption);
  }
  // addWidget appends, so a sheet's index in the stack follows the order of the AddSheet calls.
  pages->addWidget(sheet);
  return sheet;
}

void SetTextWhole(QLineEdit* box, const QString& text) {
  // QLineEdit::setText cuts text to maxLength. With a limit of 10 and a 12-character text, the
  // limit first becomes 12, so all 12 characters are kept. The limit is never lowered again.
  if (text.size() > box->maxLength()) box->setMaxLength(static_cast<int>(text.size()));
  box->setText(text);
}

void SetVisible(std::initializer_list<QWidget*> widgets, bool on) {
  // Each pointer in the list is dereferenced, so none may be null.
  for (QWidget* w : widgets) w->setVisible(on);
}

}  // namespace skui
