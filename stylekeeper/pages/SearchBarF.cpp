// The top bar's searches and the evaluation: layout, wiring and handlers,
// with the TForm1 entry points of those handlers and of the navigation bar's
// search button.
#include "SearchBarF.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <memory>

#include "AdvancedSearchForm.h"
#include "DataModF.h"
#include "DisabledWindowClass.h"
#include "EvaluationForm.h"
#include "KuiColour.h"
#include "SearchResultsForm.h"
#include "SimpleSearchForm.h"
#include "StyleKeeperControls.h"
#include "StyleKeeperForm.h"
#include "StyleListClass.h"
#include "WaitClass.h"

// ----- TForm1 entry points ---------------------------------------------------------------

QString TForm1::StyleListSQL(const QString& where) { return TStyleListClass::StyleListSQL(where); }

// Clears SearchValue first, so a cancelled dialog leaves it empty. It returns true only when the
// dialog was accepted with a non-empty value. Callers read that value from SearchValue, not from
// the return.
bool TForm1::GetSimpleSearchValue(const QString& prompt) {
  SearchValue.clear();
  TFormSimpleSearch form(this);
  form.LabelFilter->setText(prompt);
  if (form.Execute()) SearchValue = form.GetValue();
  return !SearchValue.isEmpty();
}

// Does nothing when no advanced search dialog is set or when it is cancelled. Otherwise the
// dialog's where clause becomes the style list statement that the bar runs.
void TForm1::RunAdvancedSearch() {
  if (!FormAdvancedSearch || !FormAdvancedSearch->Execute()) return;
  SearchBar->RunStyleSearch(StyleListSQL(FormAdvancedSearch->GetWhereClause()));
}

void TForm1::ShowSearchResults(kdb::Query* query) {
  // A null query shows nothing and leaves any earlier results form as it was.
  if (!query) return;
  // Made by the first search and kept for the run, so the navigation
  // buttons and the search button find the last list again; until then
  // there is no list to find.
  if (!FormSearchResults) FormSearchResults = new TFormSearchResults(this);
  FormSearchResults->LoadResults(*query);
  // Only an accepted results dialog opens a style: its current root PLU goes through OpenRootPLU,
  // which can still refuse to leave unsaved changes.
  if (FormSearchResults->Execute()) OpenRootPLU(FormSearchResults->CurrentRootPLU);
}

void TForm1::OpenRootPLU(const QString& rootPLU) {
  // The searches of the top bar work in every mode.
  if (!ConfirmLoseChanges(kLeaveUnsaved)) return;
  ComboBoxRootPLU->setEditText(rootPLU);
  // The text is read back from the combo, so RootPLUToOpen holds what the combo actually shows;
  // FormShow then opens it, and processEvents handles pending events such as painting before
  // returning.
  RootPLUToOpen = ComboBoxRootPLU->currentText();
  FormShow();
  QApplication::processEvents();
}

bool TForm1::NavigateSearchResults(int direction) {
  // Without a results form or with an empty list, RootPLUToOpen stays as it was and false tells
  // the caller nothing moved.
  if (!FormSearchResults || !FormSearchResults->HasResults()) return false;
  RootPLUToOpen = FormSearchResults->Navigate(direction);
  return true;
}

void TForm1::SpButNavSearchClick() {
  // The last list again, as it was left, without asking the database.
  if (FormSearchResults && FormSearchResults->HasResults()) {
    if (FormSearchResults->Execute()) {
      OpenRootPLU(FormSearchResults->CurrentRootPLU);
      return;
    }
    if (FormSearchResults->HasResults()) return;  // Cancel; "Clear" goes on to a new search
  }
  // The advanced search dialog is made afresh on each click and destroyed when this handler
  // returns; RunAdvancedSearch reaches it through FormAdvancedSearch.
  const auto dialog = std::make_unique<TFormAdvancedSearch>(this);
  FormAdvancedSearch = dialog.get();
  RunAdvancedSearch();
}

void TForm1::SpButTopExtSearchClick() {
  if (!GetSimpleSearchValue("External Barcode:")) return;
  SearchBar->RunStyleSearch(StyleListSQL(TStyleListClass::ExternalCodeWhere(SearchValue)));
}

// The second argument is the column named in the price condition; the first is the prompt shown in
// the simple search dialog.
void TForm1::SpButTopRetailPriceSearchClick() { SearchBar->PriceSearch("Retail Price:", "retail_price"); }

void TForm1::SpButTopCostPriceSearchClick() { SearchBar->PriceSearch("Cost Price:", "current_cost_price"); }

void TForm1::SpButTopCostGtRetailSearchClick() {
  SearchBar->RunStyleSearch(StyleListSQL(TStyleListClass::CostAboveRetailWhere()));
}

void TForm1::SpButTopEComSearchClick() { SearchBar->RunStyleSearch(StyleListSQL(TStyleListClass::WebsiteWhere())); }

// The evaluation dialog runs modally, and its result is not used here.
void TForm1::ButtonEvaluationSearchClick() {
  TFormEvaluation dialog(this);
  dialog.Execute();
}

// ----- the bar --------------------------------------------------------------------------

TSearchBar::TSearchBar(TForm1& form) : TFormPart(form) {
  // The bar is a child of the form, painted in the form's bar colour; its six buttons share one
  // width of 115 and a stretch keeps them to the left.
  PanelTopBar = new QWidget(&form);
  PanelTopBar->setObjectName("PanelTopBar");
  kui::PaintBackground(PanelTopBar, kui::BgrColour(TForm1::kBarColour));
  auto* row = new QHBoxLayout(PanelTopBar);
  row->setContentsMargins(6, 2, 6, 2);
  SpButTopExtSearch = skui::MakeButton(PanelTopBar, "SpButTopExtSearch", "External ", 115);
  SpButTopRetailPriceSearch = skui::MakeButton(PanelTopBar, "SpButTopRetailPriceSearch", "Retail Price", 115);
  SpButTopCostPriceSearch = skui::MakeButton(PanelTopBar, "SpButTopCostPriceSearch", "Cost Price", 115);
  SpButTopCostGtRetailSearch = skui::MakeButton(PanelTopBar, "SpButTopCostGtRetailSearch", "Cost > Retail", 115);
  SpButTopEComSearch = skui::MakeButton(PanelTopBar, "SpButTopEComSearch", "Website", 115);
  ButtonEvaluationSearch = skui::MakeButton(PanelTopBar, "ButtonEvaluationSearch", "Evaluation", 115);
  for (QToolButton* b : {SpButTopExtSearch, SpButTopRetailPriceSearch, SpButTopCostPriceSearch,
                         SpButTopCostGtRetailSearch, SpButTopEComSearch, ButtonEvaluationSearch})
    row->addWidget(b);
  row->addStretch(1);

  // Each button goes through OnClick with the TForm1 handler's name, the name the log uses for it.
  OnClick(SpButTopExtSearch, "TForm1::SpButTopExtSearchClick", [&form] { form.SpButTopExtSearchClick(); });
  OnClick(SpButTopRetailPriceSearch, "TForm1::SpButTopRetailPriceSearchClick",
          [&form] { form.SpButTopRetailPriceSearchClick(); });
  OnClick(SpButTopCostPriceSearch, "TForm1::SpButTopCostPriceSearchClick",
          [&form] { form.SpButTopCostPriceSearchClick(); });
  OnClick(SpButTopCostGtRetailSearch, "TForm1::SpButTopCostGtRetailSearchClick",
          [&form] { form.SpButTopCostGtRetailSearchClick(); });
  OnClick(SpButTopEComSearch, "TForm1::SpButTopEComSearchClick", [&form] { form.SpButTopEComSearchClick(); });
  OnClick(ButtonEvaluationSearch, "TForm1::ButtonEvaluationSearchClick",
          [&form] { form.ButtonEvaluationSearchClick(); });
}

void TSearchBar::RunStyleSearch(const QString& styleListSQL) {
  // The wait window opens before the window is disabled and closes only after it is enabled again,
  // so it covers the whole query.
  TWaitClass wait;
  wait.Show(kSearching, QString());
  kdb::Query* q = DMDB->DBQueryRemote1;
  bool ran = false;
  {
    // The window is disabled just for the scope of RunQuery, so it is enabled again before any
    // message or the results dialog appears.
    SkDisabledWindow disabled(&Form);
    ran = DMDB->RunQuery(styleListSQL, q);
  }
  wait.Close();
  // There are three outcomes: a failed query reports DMDB's LastError, one or more records open
  // the results dialog, and zero records give the no-match message.
  if (!ran) {
    DMDB->ShowMessage(kSearchFailed + DMDB->LastError);
  } else if (q->RecordCount() > 0) {
    Form.ShowSearchResults(q);
  } else {
    DMDB->ShowMessage(kNoMatch);
  }
}

void TSearchBar::PriceSearch(const QString& prompt, const QString& column) {
  if (!Form.GetSimpleSearchValue(prompt)) return;
  // PriceWhere gives no condition when the typed text is not taken as a price; that text is then
  // quoted back and no query runs.
  const std::optional<QString> where = TStyleListClass::PriceWhere(column, Form.SearchValue);
  if (!where) {
    DMDB->ShowMessage("\"" + Form.SearchValue + "\" is not a price.");
    return;
  }
  RunStyleSearch(Form.StyleListSQL(*where));
}
