// The real program: StyleHistory from the build's bin folder (beside the
// launcher, so in the single-user edition) on a database of its own. A fault
// that escapes one of its handlers (planted by a preloaded library in the
// first text it draws) is caught: logged under the handler with its reason,
// shown in the program's message window (whose text the log holds too), and
// the program goes on instead of ending.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "KvShopTestSupport.h"
#include "KvTestSupport.h"

namespace {

constexpr const char* kFault = "A planted fault in the first text drawn";

TEST(StyleHistoryRun, AFaultEscapingAHandlerIsLoggedShownAndTheProgramGoesOn) {
  const QString binDir = qEnvironmentVariable("KV_BIN_DIR");
  const QString program = binDir + "/StyleHistory";
  ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
  ASSERT_TRUE(QFileInfo::exists(binDir + "/menuhost")) << "the single-user edition needs the launcher beside it";
  ASSERT_TRUE(QFileInfo::exists(KV_TEXT_FAULT_SHIM)) << KV_TEXT_FAULT_SHIM;

  kvfwtest::ProgramRunFolder common;
  ASSERT_TRUE(common.IsValid());
  const QString settings = common.Settings();
  kvtest::WriteFile(settings + "user.txt", "1\r\n" + common.StaffId().toUtf8() + "\r\n");

  QProcess run;
  QProcessEnvironment env = common.Environment();
  env.insert("LD_PRELOAD", KV_TEXT_FAULT_SHIM);
  env.insert("KV_TEXT_FAULT", kFault);
  run.setProcessEnvironment(env);
  run.setWorkingDirectory(binDir);
  run.start(program, {});
  ASSERT_TRUE(run.waitForStarted(10000));

  // The failure and the message shown for it, each a timed entry of the day's log.
  const QString time = "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d";
  const QRegularExpression caught("\r\n(\\S[^\r\n]*)\r\n" + time + "\r\n" + kFault + "\r\n\r\n" + time + "\r\n" +
                                  kFault + "\r\n");
  const QDir logs(settings + "bologs/StyleHistory");
  QByteArray log;
  QRegularExpressionMatch found;
  QElapsedTimer timer;
  timer.start();
  while (run.state() == QProcess::Running && timer.elapsed() < 30000) {
    const QStringList files = logs.entryList({"* StyleHistory.log"}, QDir::Files);
    log = files.isEmpty() ? QByteArray() : kvtest::ReadAll(logs.filePath(files.first()));
    found = caught.match(QString::fromUtf8(log));
    if (found.hasMatch()) break;
    QTest::qWait(100);
  }
  // The program is still there, its message window up.
  QTest::qWait(500);
  const bool running = run.state() == QProcess::Running;
  run.kill();
  run.waitForFinished(5000);

  EXPECT_TRUE(found.hasMatch()) << log.toStdString() << run.readAllStandardError().toStdString();
  EXPECT_TRUE(running) << "exit code " << run.exitCode();
  // Logged under the handler, or under the net with the window that got the event.
  EXPECT_TRUE(found.captured(1).contains("::")) << found.captured(1).toStdString();
  EXPECT_TRUE(log.startsWith("[=]program started[=]\r\n")) << log.toStdString();
}

}  // namespace
