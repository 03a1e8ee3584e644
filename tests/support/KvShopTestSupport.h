#pragma once
// A shop database for the programs' tests: the tables dbsetup creates, with
// or without its starter data, as fills for kvfwtest::EditionDbTest.
//
//   PrepareDatabase(kvfwtest::Schema);
//   PrepareDatabase(kvfwtest::StarterData([](kdb::Database& db) { db.Execute("DELETE FROM COMPANY"); }));
#include "KvFwTestSupport.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace kvfwtest {

// Every table, column and index of the shared database, no rows.
void Schema(kdb::Database& db);

// The schema and the starter data, then `change`.
DataChange StarterData(const DataChange& change = {});

// The staff id of the launcher's fixed log-in, read from the database itself.
QString FixedUserId(kdb::Database& db);

// An all-users folder of its own for a run of a real program from the
// build's bin folder (beside the launcher, so in the single-user edition):
// its settings folder with the shop's database and starter data.
//
//   kvfwtest::ProgramRunFolder run;
//   ASSERT_TRUE(run.IsValid());
//   QProcess p; p.setProcessEnvironment(run.Environment()); p.start(bin + "/StyleHistory", {});
class ProgramRunFolder {
 public:
  ProgramRunFolder();
  bool IsValid() const { return dir_.isValid(); }
  QString Common() const { return dir_.path() + "/"; }  // TESSARIN_COMMON_APPDATA
  QString Settings() const { return settings_; }        // .../Tarnwick/TessarinQS/
  QString StaffId() const { return staffId_; }          // the launcher's fixed user
  // The system's environment with the offscreen platform and this folder.
  QProcessEnvironment Environment() const;

 private:
  QTemporaryDir dir_;
  QString settings_;
  QString staffId_;
};

}  // namespace kvfwtest
