/*
 * Builds one part of the window: a bar, or a page that adds its own tab sheet with a focus colour
 * to the window's page control. ShowSheet brings a page forward, and OnClick runs button handlers
 * through the window's Guard.
 */
#include "FormPartF.h"

#include <QAbstractButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "KvFocusColour.h"
#include "StyleKeeperControls.h"
#include "StyleKeeperForm.h"

TFormPart::TFormPart(TForm1& form) : QObject(&form), Form(form) {}

TFormPart::TFormPart(TForm1& form, const char* sheetName, const QString& title) : TFormPart(form) {
  Sheet = skui::AddSheet(form.PageCtrlSF, sheetName, title);
  new kui::KvFocusColour(Sheet, TForm1::kFocusColour);
}

// A bar has no sheet, so this does nothing for it.
void TFormPart::ShowSheet() {
  if (Sheet) Form.PageCtrlSF->setCurrentWidget(Sheet);
}

QVBoxLayout* TFormPart::SheetLayout() const { return static_cast<QVBoxLayout*>(Sheet->layout()); }

void TFormPart::OnClick(QAbstractButton* button, const char* where, std::function<void()> handler) {
  // With the part as context object, the connection ends when the part is destroyed.
  connect(button, &QAbstractButton::clicked, this,
          [this, where, handler = std::move(handler)] { Form.Guard(where, handler); });
}
