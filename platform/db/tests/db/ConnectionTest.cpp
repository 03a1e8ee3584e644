// Connecting: the local file (never made by a program), the server over LAN
// and TLS, and failures that must be fast and clear.
#include "DbTestTables.h"
#include "KvTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

using namespace kdb;
using kvtest::Engine;
using kvtest::TestDatabase;

namespace {

// Connects a fresh session with the facts changed by `tweak`.
template <class F>
kvtest::DbHandle ConnectWith(const kvtest::DbFacts& facts, F tweak) {
  // The session is configured from the facts first and `tweak` runs after, so its changes override
  // the configured values; Open comes last and throws DbError on failure, in which case no handle
  // is returned.
  kvtest::DbHandle h{std::make_unique<Session>(), std::make_unique<Database>()};
  TestDatabase::Configure(facts, *h.session, *h.db);
  tweak(*h.session);
  h.db->Open();
  return h;
}

// pg_stat_ssl holds one row per server process; filtering on pg_backend_pid() picks this
// connection's own row, whose ssl column says whether it is encrypted.
bool UsesTls(Database& db) {
  Query q(&db);
  q.SQL = "SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()";
  q.ExecSQL();
  return q.Fields(0).AsBoolean();
}

}  // namespace

TEST(SqliteConnection, OpensItsFileInWalModeBelowTheDataFolder) {
  TestDatabase td(Engine::SQLite);
  auto h = td.Connect();
  // The database file is DATA.sqlite directly in dataDir, and connecting also leaves tempDir in
  // place.
  EXPECT_TRUE(QFile::exists(td.Facts().dataDir + "DATA.sqlite"));
  EXPECT_TRUE(QDir(td.Facts().tempDir).exists());
  Query q(h.db.get());
  q.SQL = "PRAGMA journal_mode";
  q.ExecSQL();
  EXPECT_EQ(q.Fields(0).AsString().toLower(), "wal");
  EXPECT_TRUE(h.db->Connected());
  // Dropping the session's connections also closes this Database, which reports Connected() false
  // afterwards.
  h.session->DropConnections();
  EXPECT_FALSE(h.db->Connected());
}

TEST(SqliteConnection, AMissingFileIsAFailedOpenUnlessTheCallerMakesDatabases) {
  TestDatabase td(Engine::SQLite);
  const QString file = td.Facts().dataDir + "DATA.sqlite";
  // With the file gone, Open must fail instead of creating an empty database.
  ASSERT_TRUE(QFile::remove(file));
  Session s;
  Database db;
  TestDatabase::Configure(td.Facts(), s, db);
  try {
    db.Open();
    FAIL() << "a missing database file was opened";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.Message().contains("does not exist")) << e.Message().toStdString();
  }
  EXPECT_FALSE(db.Connected());
  EXPECT_FALSE(QFile::exists(file));  // no empty database left in its place

  // The whole data folder goes too, so Open with CreateIfMissing has to make the folder as well as
  // the file.
  ASSERT_TRUE(QDir(td.Facts().dataDir).removeRecursively());
  db.CreateIfMissing = true;  // the schema tool
  db.Open();
  EXPECT_TRUE(QFile::exists(file));
}

TEST(SqliteConnection, CorruptFileGivesDbError) {
  TestDatabase td(Engine::SQLite);
  QDir().mkpath(td.Facts().dataDir);
  QFile f(td.Facts().dataDir + "DATA.sqlite");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // 8192 bytes of 'x' carry no SQLite header, so the engine refuses the file with "not a
  // database".
  f.write(QByteArray(8192, 'x'));
  f.close();
  try {
    td.Connect();
    FAIL() << "a garbage file opened as a database";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.Message().contains("not a database")) << e.Message().toStdString();
  }
}

TEST(PgConnection, WrongPasswordClosedPortAndDeadHostFailFast) {
  TestDatabase td(Engine::PostgreSQL);
  try {
    ConnectWith(td.Facts(), [](Session& s) { s.RemotePassword = "wrong"; });
    FAIL() << "connected with a wrong password";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.Message().contains("password")) << e.Message().toStdString();
  }
  // Nothing is expected to listen on port 1, so the connection is refused.
  EXPECT_THROW(ConnectWith(td.Facts(), [](Session& s) { s.RemotePort = 1; }), DbError);

  QElapsedTimer timer;
  timer.start();
  EXPECT_THROW(ConnectWith(td.Facts(),
                           [](Session& s) {
                             s.RemoteHost = "10.255.255.1";  // routes nowhere
                             s.ConnectTimeoutSeconds = 1;
                           }),
               DbError);
  // The limit of 10000 ms leaves room above the 1-second ConnectTimeoutSeconds set for the
  // unroutable host.
  EXPECT_LT(timer.elapsed(), 10000);  // bounded by the connect timeout, not the OS's minutes
}

TEST(PgConnection, InternetTransportRequiresTlsAndVerifiesTheServer) {
  TestDatabase td(Engine::PostgreSQL);
  // The first case needs an authority to verify the server against.
  ASSERT_FALSE(td.Facts().sslRootCert.isEmpty());
  auto verified = ConnectWith(td.Facts(), [&](Session& s) {
    s.RemoteTransport = Session::RemoteType::Internet;
    s.RemoteSslRootCert = td.Facts().sslRootCert;
  });
  EXPECT_TRUE(UsesTls(*verified.db));
  // Without a root certificate, the Internet transport still gives an encrypted connection.
  auto encrypted = ConnectWith(td.Facts(), [](Session& s) { s.RemoteTransport = Session::RemoteType::Internet; });
  EXPECT_TRUE(UsesTls(*encrypted.db));
  // A server whose certificate the given authority did not sign is refused.
  EXPECT_THROW(ConnectWith(td.Facts(),
                           [](Session& s) {
                             s.RemoteTransport = Session::RemoteType::Internet;
                             s.RemoteSslRootCert = "/etc/ssl/certs/ca-certificates.crt";
                           }),
               DbError);
}
