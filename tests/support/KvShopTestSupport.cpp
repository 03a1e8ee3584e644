/*
 * Builds shop database fills for tests and a temporary all-users folder for running real programs;
 * StarterData wraps a change in a closure that first creates the schema and starter rows, and
 * ProgramRunFolder fills its database that way, reading the fixed user's id in the same pass.
 */
#include "KvShopTestSupport.h"

#include "SchemaClass.h"
#include "StarterDataClass.h"

#include "KvTestSupport.h"

namespace kvfwtest {

void Schema(kdb::Database& db) { kvschema::CreateSchema(db); }

DataChange StarterData(const DataChange& change) {
  return [change](kdb::Database& db) {
    kvschema::CreateSchema(db);
    kvschema::LoadStarterData(db);
    // An empty change, the default, is skipped.
    if (change) change(db);
  };
}

QString FixedUserId(kdb::Database& db) {
  kdb::Query q(&db);
  q.SQL = "SELECT ID FROM STAFF WHERE USERNAME = " + kdb::sql::Quote(kvschema::starter::kUserName);
  q.ExecSQL();
  return q.FieldByName("ID").AsString();
}

ProgramRunFolder::ProgramRunFolder()
    : dir_(kvtest::TempRoot() + "/common-run-XXXXXX"), settings_(dir_.path() + "/Tarnwick/TessarinQS/") {
  // Without a temporary folder, no database is made and staffId_ stays empty.
  if (!dir_.isValid()) return;
  MakeLocalDatabase(settings_, StarterData([this](kdb::Database& db) { staffId_ = FixedUserId(db); }));
}

QProcessEnvironment ProgramRunFolder::Environment() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Lets the program start without a display.
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("TESSARIN_COMMON_APPDATA", Common());
  return env;
}

}  // namespace kvfwtest
