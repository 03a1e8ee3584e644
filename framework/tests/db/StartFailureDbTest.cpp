// A program whose database cannot be opened at start, on both engines: the
// single-user file damaged, missing, read-only or held locked by another
// program; the server without the database or not answering. The person is
// told in the system message box where the program looked and why, the log
// keeps the failed connect as ever, and the start ends as failed.
#include "KvFwTestSupport.h"

#include <QFile>

using kvtest::ReadAll;

namespace {

class StartFailureDbTest : public kvfwtest::EditionDbTest {
 protected:
  void SetUp() override {
    EditionDbTest::SetUp();
    PrepareDatabase();
  }
  void TearDown() override {
    if (!isPg() && QFile::exists(File()))
      QFile::setPermissions(File(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EditionDbTest::TearDown();
  }

  QString File() const { return facts().dataDir + facts().databaseName + ".sqlite"; }
  QString Server(const QString& database) const {
    return facts().host + " (port " + qEnvironmentVariable("TESSARIN_DB_PORT") + "), database " + database;
  }

  // A tool's start: the box names the place and the reason, the log keeps
  // the failed connect under its qualified name with the engine's words,
  // and the start has failed.
  void ExpectStartTells(const QString& place, const QString& reason) {
    boxes.clear();
    dm = Module("colours");
    ASSERT_TRUE(dm->Init());
    {
      const kvfwtest::FileModesApply modes;
      EXPECT_EQ(dm->ConnectAtStart(), TDMDB::StartResult::NoDatabase);
    }
    EXPECT_EQ(boxes, QStringList{"Error: The database could not be opened.\n\n" + place + "\n" + reason +
                                 "\n\nThe program will close."});
    EXPECT_EQ(dm->OpenFailureText(), boxes.value(0));
    const QByteArray log = ReadAll(dm->LogFileName);
    const QByteArray connecting = isPg() ? "DB Connecting to: " + facts().host.toUtf8() + "\r\nTDMDB::ConnectRemoteDB\r\n"
                                         : QByteArray("DB Connecting...\r\nTDMDB::ConnectDBQSMode\r\n");
    EXPECT_TRUE(log.contains(connecting)) << log.toStdString();
    EXPECT_FALSE(dm->LastError.isEmpty());
    EXPECT_TRUE(log.contains(dm->LastError.section('\n', 0, 0).toUtf8())) << log.toStdString();
    EXPECT_TRUE(kvfwtest::NoWaitWindowLeft());
    dm.reset();
  }
};

TEST_P(StartFailureDbTest, ADamagedOrMissingDatabaseIsTold) {
  if (isPg()) {
    // The server answers, but has no such database.
    WriteSettings("[Database]\nDBHost=" + facts().host.toUtf8() + "\nDBLiveName=NO_SUCH_SHOP\n");
    ExpectStartTells("Server: " + Server("NO_SUCH_SHOP"), "The server has no database of that name.");
    return;
  }
  kvfwtest::DamageFile(File());
  ExpectStartTells("File: " + File(), "The file is damaged or is not a database.");
  ASSERT_TRUE(QFile::remove(File()));
  ExpectStartTells("File: " + File(), "The file does not exist.");
}

TEST_P(StartFailureDbTest, AReadOnlyOrLockedFileOrASilentServerIsTold) {
  if (isPg()) {
    qputenv("TESSARIN_DB_PORT", QByteArray::number(kvfwtest::ClosedPort()));
    ExpectStartTells("Server: " + Server(facts().database),
                     "The server does not answer: it may be stopped, or the network may be down.");
    return;
  }
  ASSERT_TRUE(QFile::setPermissions(File(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  ExpectStartTells("File: " + File(), "The file is read-only; the program must be able to write to it.");
  ASSERT_TRUE(QFile::setPermissions(File(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

  kvtest::DbHandle other = Connect();
  other.db->Execute("PRAGMA locking_mode = EXCLUSIVE");
  other.db->Execute("CREATE TABLE HELD (X INTEGER)");  // its first write takes the file for good
  ExpectStartTells("File: " + File(), "Another program holds the file locked. Close it and start again.");
}

// A user not found still ends the start without a word.
TEST_P(StartFailureDbTest, AMissingUserEndsTheStartWithoutAWord) {
  dm = Module("colours");
  ASSERT_TRUE(dm->Init());
  QFile::remove(dm->UserFileName());
  EXPECT_EQ(dm->ConnectAtStart(), TDMDB::StartResult::NoUser);
  EXPECT_TRUE(boxes.isEmpty());
  EXPECT_TRUE(dm->OpenFailureText().isEmpty());
}

KV_DB_ENGINES(StartFailureDbTest);

}  // namespace
