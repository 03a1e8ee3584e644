// StyleHistory: the style history enquiry.
#include <QApplication>

#include "DataModF.h"
#include "KvApplication.h"
#include "StyleHistoryForm.h"

int main(int argc, char** argv) {
  // KvApplication is created before the data module and the form, which need an application.
  KvApplication app(argc, argv);
  app.setApplicationName("StyleHistory");
  return KvRunApplication([&] {
    // The data module is declared before the form, so it is destroyed after it.
    TDMDB dataModule;
    TFormStyleHistoryF mainForm;
    mainForm.ShowWindow();
    return QApplication::exec();
  });
}
