/*
 * Builds the one-field search prompt on a panel dialog: a label the caller fills, an upper-case
 * field of at most 30 characters inside a rounded grey frame, and OK/Cancel buttons that close
 * with mrOk or mrCancel. Each instance registers itself in FormSimpleSearch when it is built,
 * replacing any earlier one, and clears it when destroyed only while it is still registered. Every
 * showing empties the field and gives it the focus, and GetValue returns the trimmed text.
 */
#include "SimpleSearchForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "KuiColour.h"
#include "KvEdit.h"
#include "MessageFrame.h"

TFormSimpleSearch* FormSimpleSearch = nullptr;

namespace {

constexpr int kFieldFontPixels = 19;

}  // namespace

TFormSimpleSearch::TFormSimpleSearch(QWidget* owner)
    : TFormPanelDialog(owner, Border::None, {kClientWidth, kClientHeight}, "Simple Search") {
  // The assignment is unconditional, so the newest prompt always replaces the one registered
  // before it.
  FormSimpleSearch = this;
  setObjectName("FormSimpleSearch");

  LabelFilter = new QLabel(this);
  LabelFilter->setObjectName("LabelFilter");
  LabelFilter->setFont(kvVerdana(kFieldFontPixels));

  // A flat field in a rounded grey frame.
  auto* frame = new QFrame(this);
  frame->setObjectName("PanelFilter");
  const QColor grey = kui::BgrColour(kEditFrameColour);
  // The style sheet is scoped by object name so that the grey background and rounded corners stay
  // on the frame and are not passed on to the field inside it.
  frame->setStyleSheet(QString("#PanelFilter { background: %1; border-radius: 8px; }").arg(grey.name()));
  EditFilter = new kui::KvEdit(frame);
  EditFilter->setObjectName("EditFilter");
  EditFilter->SetCharCase(kui::KvEdit::CharCase::Upper);
  // As long as the longest value searched for: an external code.
  EditFilter->SetMaxLength(kMaxValueLength);
  EditFilter->setFrame(false);
  EditFilter->setFont(kvVerdana(kFieldFontPixels));
  auto* inFrame = new QHBoxLayout(frame);
  inFrame->setContentsMargins(8, 4, 8, 4);
  inFrame->addWidget(EditFilter);

  BitBtnOK = AddCloseButton("BitBtnOK", "OK", mrOk);
  BitBtnOK->setDefault(true);
  BitBtnCancel = AddCloseButton("BitBtnCancel", "Cancel", mrCancel);

  auto* field = new QHBoxLayout;
  field->addWidget(LabelFilter);
  field->addWidget(frame, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtnOK);
  buttons->addWidget(BitBtnCancel);
  Body()->addLayout(field);
  Body()->addStretch(1);
  Body()->addLayout(buttons);
}

TFormSimpleSearch::~TFormSimpleSearch() {
  if (FormSimpleSearch == this) FormSimpleSearch = nullptr;
}

void TFormSimpleSearch::showEvent(QShowEvent* event) {
  TFormPanelDialog::showEvent(event);
  // This runs after the base show, so the field is cleared and focused every time the prompt
  // appears, including when an instance is shown again.
  FormShow();
}

void TFormSimpleSearch::FormShow() {
  EditFilter->clear();
  EditFilter->setFocus();
}

QString TFormSimpleSearch::GetValue() const { return EditFilter->text().trimmed(); }
