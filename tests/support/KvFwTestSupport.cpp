/*
 * Test fixtures for the programs' data-module tests. They lay out the single- or multi-user
 * edition on disk, make and fill a fresh SQLite or PostgreSQL database, record wait windows and
 * modal dialogs, and make a database the programs cannot open. EditionDatabase fills the database
 * through its own connection, then closes it so the programs connect alone; Db reopens that
 * connection only when the test asks. EditionDbTest owns one EditionDatabase and tears the
 * program's module down before it.
 */
#include "KvFwTestSupport.h"

#include "LoadingForm.h"
#include "MessageFrame.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

#include <QFile>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <linux/capability.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kvfwtest {

void MakeLocalDatabase(const QString& settingsFolder, const DataChange& fill) {
  kvtest::TestDatabase local(kvtest::Engine::SQLite, settingsFolder);
  kvtest::DbHandle h = local.Connect();
  // An empty fill leaves the database as made; the handle is closed either way before any program
  // connects.
  if (fill) fill(*h.db);
  h.db->Close();
}

WaitWindowSpy::WaitWindowSpy() { qApp->installEventFilter(this); }

WaitWindowSpy::~WaitWindowSpy() { qApp->removeEventFilter(this); }

bool WaitWindowSpy::eventFilter(QObject* o, QEvent* e) {
  // Each Show is recorded, so a wait window shown twice adds its text twice.
  if (e->type() == QEvent::Show)
    if (auto* w = qobject_cast<TFormLoading*>(o)) shown << w->PanelMsg->text();
  // Returning false lets the event reach the window unchanged.
  return false;
}

bool NoWaitWindowLeft() {
  // The program keeps its one wait window, hidden, between operations.
  const QWidgetList windows = QApplication::topLevelWidgets();
  // A wait window that is only hidden does not count as left on screen.
  return std::none_of(windows.begin(), windows.end(), [](QWidget* w) {
    return qobject_cast<TFormLoading*>(w) != nullptr && w->isVisible();
  });
}

void ModalAnswers::Install() {
  // Both lambdas capture this, so the object must outlive them until ClearAnswerers runs.
  kui::ModalSeam::SetAnswerer([this](QDialog& d) { Answer(d); });
  kui::ModalSeam::SetFileAnswerer([this](kui::ModalSeam::FileKind, const QString&, const QString& filter) {
    ++fileDialogs;
    fileFilter = filter;
    return fileChoice;
  });
}

void ModalAnswers::Answer(QDialog& d) {
  if (auto* box = qobject_cast<QMessageBox*>(&d)) {
    boxes << box->text();
    // A box without an Ok button is rejected instead, so it still closes.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
    else box->reject();
    return;
  }
  // A message window's text is recorded, then it falls through to OtherDialog, which closes it the
  // same way as any other dialog.
  if (auto* msg = qobject_cast<TMessageFrame*>(&d)) messages << msg->MemoMsg->toPlainText();
  OtherDialog(d);
}

void AddLauncher(const QString& programDir) { kvtest::WriteFile(programDir + "menuhost", "#!/bin/sh\n"); }

void SingleUserEdition(const QString& programDir) {
  AddLauncher(programDir);
  QDir().mkpath(kvtest::SingleUserFolder());
  // Its database, empty, as dbsetup leaves it: the programs never make one.
  kvtest::TestDatabase made(kvtest::Engine::SQLite, kvtest::SingleUserFolder());
}

void WriteSettings(const QByteArray& ini) { kvtest::WriteFile(kvtest::MultiUserFolder() + "SetupVELT.ini", ini); }

QString EditionFolder(kvtest::Engine e) {
  return e == kvtest::Engine::SQLite ? kvtest::SingleUserFolder() : kvtest::MultiUserFolder();
}

namespace {

QString SettingsFolderOf(kvtest::Engine e) {
  // PostgreSQL gets an empty settings folder; its settings go to SetupVELT.ini in the multi-user
  // folder.
  return e == kvtest::Engine::SQLite ? kvtest::SingleUserFolder() : QString();
}

}  // namespace

EditionDatabase::EditionDatabase(kvtest::Engine e, const QString& programDir, const DataChange& fill,
                                 const QByteArray& settings)
    : database_(e, SettingsFolderOf(e)) {
  if (e == kvtest::Engine::PostgreSQL) {
    // The port travels in the environment; the destructor unsets it.
    qputenv("TESSARIN_DB_PORT", QByteArray::number(Facts().port));
    WriteSettings("[Database]\nDBHost=" + Facts().host.toUtf8() + "\nDBLiveName=" + Facts().database.toUtf8() +
                  "\n" + settings);
  } else {
    SingleUserEdition(programDir);
  }
  if (!fill) return;
  // The fill runs on the connection Db opens, which is closed right after.
  fill(Db());
  CloseOwn();  // until the test asks again: the programs have the database to themselves
}

EditionDatabase::~EditionDatabase() {
  CloseOwn();
  qunsetenv("TESSARIN_DB_PORT");
}

void EditionDatabase::CloseOwn() {
  own_.db.reset();  // before the session it runs on
  own_.session.reset();
}

kdb::Database& EditionDatabase::Db() {
  // Reconnects lazily after CloseOwn, so a test's later Db call gets a new connection.
  if (!own_.db) own_ = database_.Connect();
  return *own_.db;
}

void EditionDbTest::PrepareDatabase(const DataChange& fill, const QByteArray& settings) {
  database_ = std::make_unique<EditionDatabase>(GetParam(), programDir, fill, settings);
}

void EditionDbTest::BreakDatabase() {
  if (isPg())
    qputenv("TESSARIN_DB_PORT", QByteArray::number(ClosedPort()));
  else
    DamageFile(facts().dataDir + facts().databaseName + ".sqlite");
}

void EditionDbTest::TearDown() {
  ModuleTest::TearDown();  // the program's module first: it holds a connection
  database_.reset();
}

int ClosedPort() {
  // Binding to port 0 makes the kernel pick a free loopback port, which getsockname reads back;
  // closing the socket leaves nothing listening there.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

void DamageFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write " + path.toStdString());
  // Truncating first and writing 8192 'x' bytes leaves no trace of the old file's contents.
  file.write(QByteArray(8192, 'x'));
}

FileModesApply::FileModesApply() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct sets[2]{};
  // If capget fails, changed_ stays false and the destructor restores nothing.
  if (::syscall(SYS_capget, &header, sets) != 0) return;
  static_assert(sizeof sets == sizeof saved_);
  std::memcpy(saved_, sets, sizeof sets);
  // These three capabilities let root bypass file modes; only the effective set loses them, so the
  // permitted set still allows raising them again.
  const unsigned overriding = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
  // A thread that holds none of them needs no change.
  if (!(sets[0].effective & overriding)) return;
  sets[0].effective &= ~overriding;
  changed_ = ::syscall(SYS_capset, &header, sets) == 0;
}

FileModesApply::~FileModesApply() {
  if (!changed_) return;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct sets[2]{};
  // Puts back the effective sets exactly as capget returned them.
  std::memcpy(sets, saved_, sizeof sets);
  ::syscall(SYS_capset, &header, sets);
}

}  // namespace kvfwtest
