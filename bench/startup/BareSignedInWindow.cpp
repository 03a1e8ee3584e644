// kvbench_bare_signin: the server edition's start-up floor, a bare Qt main
// window that shows once a session is signed in to the server (the style
// editor cannot show before it has one). The sign-in runs on a thread from
// the top of main, while Qt starts. The connection string comes in
// KV_BARE_CONNINFO; a failed sign-in ends the program without a window.
#include <libpq-fe.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "KvMainWindow.h"
#include "KvShownProbe.h"

int main(int argc, char** argv) {
  const char* conninfo = std::getenv("KV_BARE_CONNINFO");
  if (!conninfo) return 2;
  bool signedIn = false;
  std::thread signIn([&] {
    // The session stays open for the run, as the program's does.
    signedIn = PQstatus(PQconnectdb(conninfo)) == CONNECTION_OK;
  });
  QApplication app(argc, argv);
  KvInstallShownProbe();
  kui::KvMainWindow w;
  signIn.join();
  if (!signedIn) {
    std::fputs("sign-in failed\n", stderr);
    return 1;
  }
  w.ShowWindow();
  return QApplication::exec();
}
