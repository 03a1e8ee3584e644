/*
 * Starts other programs for the application and opens files and web addresses. A command line is
 * split into program and arguments, with quoting and backslash rules. The program is then searched
 * for in a given folder and in PATH: an exact name is tried before a case-insensitive one, and a
 * trailing ".exe" is dropped as a second try. Every start is handed as a StartRequest to the
 * current starter, which is StartProcess unless SetStarter replaced it. StartProcess either
 * detaches the child or waits for it while the event loop keeps running and user input is dropped;
 * ShellOpen sends web addresses and documents to xdg-open.
 */
#include "Process.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace kos {

namespace {

// Only space and tab separate words; a newline or other whitespace stays part of a word.
bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Drops what the person does while a child is waited for: keys, the mouse,
// the wheel, touch, and closing a window.
class InputDropper : public QObject {
 public:
  // A filter on the application object sees events for every object, and it exists only while this
  // dropper does, i.e. for one wait.
  InputDropper() { QCoreApplication::instance()->installEventFilter(this); }
  ~InputDropper() override { QCoreApplication::instance()->removeEventFilter(this); }

 protected:
  // Returning true swallows the event, so keys, clicks and window closing are lost rather than
  // queued; every other event type passes.
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletRelease:
      case QEvent::Close:
        return true;
      default:
        return false;
    }
  }
};

// Waits for a started child on this thread: the application's other events
// (painting, timers) are handled meanwhile, the person's input is dropped.
void AwaitChild(QProcess& child) {
  // Without an application object there is no event loop to run, so the thread blocks until the
  // child ends.
  if (!QCoreApplication::instance()) {
    child.waitForFinished(-1);
    return;
  }
  QEventLoop loop;
  QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
  // An error while the child still runs does not end the wait; only one that leaves it not running
  // does.
  QObject::connect(&child, &QProcess::errorOccurred, &loop, [&loop, &child] {
    if (child.state() == QProcess::NotRunning) loop.quit();
  });
  const InputDropper dropper;
  // If the child ended before the connections were made, no quit would ever arrive, so the loop is
  // entered only while it runs.
  if (child.state() != QProcess::NotRunning) loop.exec();
}

// The words after the program, from position i on (argument rules).
QStringList SplitArguments(const QString& line, qsizetype i) {
  QStringList words;
  QString word;
  bool inWord = false, quoted = false;
  const qsizetype n = line.size();
  while (i < n) {
    const QChar c = line[i];
    if (IsBlank(c) && !quoted) {
      if (inWord) words << word;
      word.clear();
      inWord = false;
      ++i;
      continue;
    }
    // Set even for a quote, so a bare "" yields an empty word.
    inWord = true;
    // A run of backslashes is halved only when a quote follows: for example, three backslashes and
    // a quote give one backslash and a literal quote, and four give two backslashes and the quote
    // toggles quoting. A run not followed by a quote is kept as typed.
    if (c == u'\\') {
      qsizetype end = i;
      while (end < n && line[end] == u'\\') ++end;
      const qsizetype count = end - i;
      const bool beforeQuote = end < n && line[end] == u'"';
      word += QString(beforeQuote ? count / 2 : count, u'\\');
      i = end;
      if (beforeQuote && count % 2 == 1) {  // an escaped, literal quote
        word += u'"';
        ++i;
      }
      continue;
    }
    if (c == u'"') {
      // Tracing "a""b": the quote opens, a is added, "" adds a literal quote and closes quoting,
      // then b and a final quote reopen it, giving a"b.
      if (quoted && i + 1 < n && line[i + 1] == u'"') {
        word += u'"';  // "" inside quotes: a literal quote, and the quoting ends
        quoted = false;
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
      continue;
    }
    word += c;
    ++i;
  }
  // The last word is kept even if a quote was left open.
  if (inWord) words << word;
  return words;
}

QStringList PathFolders() {
  // Empty entries are skipped, so an empty part of PATH never means the current folder.
  return qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
}

// A folder is not a program even when marked executable.
bool IsProgramFile(const QFileInfo& info) { return info.isFile() && info.isExecutable(); }

QString FindExact(const QStringList& folders, const QString& name) {
  for (const QString& folder : folders) {
    const QFileInfo info(QDir(folder), name);
    if (IsProgramFile(info)) return info.absoluteFilePath();
  }
  return {};
}

QString FindIgnoringCase(const QStringList& folders, const QString& name) {
  for (const QString& folder : folders) {
    const QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files | QDir::Executable);
    for (const QString& file : files) {
      if (file.compare(name, Qt::CaseInsensitive) == 0) return dir.absoluteFilePath(file);
    }
  }
  return {};
}

// All folders are tried for an exact match before any case-insensitive one, so an exact name in a
// later folder wins over a differently cased name in an earlier folder.
QString FindInFolders(const QStringList& folders, const QString& name) {
  if (name.isEmpty()) return {};
  QStringList names{name};
  // "tool.EXE" is tried as "tool.EXE" and then as "tool".
  if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) names << name.chopped(4);
  for (const QString& n : names) {
    const QString found = FindExact(folders, n);
    if (!found.isEmpty()) return found;
  }
  for (const QString& n : names) {
    const QString found = FindIgnoringCase(folders, n);
    if (!found.isEmpty()) return found;
  }
  return {};
}

Starter& CurrentStarter() {
  // Function-local static, so the default exists before first use; SetStarter assigns into this
  // same object.
  static Starter starter = StartProcess;
  return starter;
}

QString RunningProgramFolder() {
  return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

bool IsWebAddress(const QString& text) {
  static const QRegularExpression scheme(QStringLiteral("^(https?|mailto):"),
                                         QRegularExpression::CaseInsensitiveOption);
  return scheme.match(text).hasMatch();
}

}  // namespace

// The program word has its own rule: quoted, it runs to the next quote with no backslash handling;
// unquoted, it runs to a blank. For example, "/opt/my tools/run" -v "a b" gives {/opt/my
// tools/run, -v, a b}.
QStringList SplitCommandLine(const QString& commandLine) {
  const qsizetype n = commandLine.size();
  qsizetype i = 0;
  while (i < n && IsBlank(commandLine[i])) ++i;
  // An empty or blank-only line gives no words at all, not an empty program.
  if (i == n) return {};
  QString program;
  if (commandLine[i] == u'"') {
    const qsizetype close = commandLine.indexOf(u'"', i + 1);
    const qsizetype end = close < 0 ? n : close;
    program = commandLine.mid(i + 1, end - i - 1);
    // With no closing quote the program is the rest of the line; otherwise the arguments start
    // right after the quote, so "run"x gives x as an argument.
    i = close < 0 ? n : close + 1;
  } else {
    while (i < n && !IsBlank(commandLine[i])) program += commandLine[i++];
  }
  QStringList words{program};
  words << SplitArguments(commandLine, i);
  return words;
}

QString FindProgram(const QString& name, const QString& firstFolder) {
  // A name with a slash is looked for only in its own folder, never in PATH; a relative path is
  // resolved against the current folder.
  if (name.contains(u'/')) {
    const QFileInfo path(name);
    return FindInFolders({path.absolutePath()}, path.fileName());
  }
  QStringList folders = PathFolders();
  if (!firstFolder.isEmpty()) folders.prepend(firstFolder);
  return FindInFolders(folders, name);
}

QString FindProgramIn(const QString& name, const QString& folder) {
  // Only bare names are accepted here, and only in the one folder given.
  if (name.contains(u'/') || folder.isEmpty()) return {};
  return FindInFolders({folder}, name);
}

bool StartProcess(const StartRequest& request) {
  if (request.program.isEmpty()) return false;
  // The child is not started when its working folder is missing.
  if (!request.workingFolder.isEmpty() && !QFileInfo(request.workingFolder).isDir()) return false;
  if (!request.wait) {
    return QProcess::startDetached(request.program, request.arguments, request.workingFolder);
  }
  QProcess child;
  child.setProgram(request.program);
  child.setArguments(request.arguments);
  child.setWorkingDirectory(request.workingFolder);
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.setInputChannelMode(QProcess::ForwardedInputChannel);
  child.start();
  // Waits without a time limit; a program that cannot be started gives false.
  if (!child.waitForStarted(-1)) return false;
  AwaitChild(child);
  // True once the child has run to its end, whatever its exit code.
  return true;
}

void SetStarter(Starter starter) {
  // Passing an empty starter restores StartProcess.
  CurrentStarter() = starter ? std::move(starter) : Starter(StartProcess);
}

bool StartProgram(const QString& commandLine, const QString& workingFolder, bool wait) {
  QStringList words = SplitCommandLine(commandLine);
  StartRequest request;
  if (!words.isEmpty()) {
    request.name = words.takeFirst();
    // The running program's folder is searched before PATH; an unfound program leaves program
    // empty, and StartProcess then returns false.
    request.program = FindProgram(request.name, RunningProgramFolder());
  }
  request.arguments = words;
  // The text "0" is taken to mean no working folder.
  request.workingFolder = workingFolder == QLatin1String("0") ? QString() : workingFolder;
  request.wait = wait;
  return CurrentStarter()(request);
}

bool ShellOpen(const QString& file, const QString& parameters, const QString& workingFolder) {
  StartRequest request;
  request.via = StartRequest::Via::Shell;
  request.name = file;
  request.workingFolder = workingFolder;
  // Relative files and the first search folder are based on the working folder, or on the current
  // one when none is given.
  const QDir base(workingFolder.isEmpty() ? QDir::currentPath() : workingFolder);
  if (IsWebAddress(file)) {
    request.program = FindProgram(QStringLiteral("xdg-open"));
    request.arguments = QStringList{file};
  } else if (!file.isEmpty()) {
    const QString local = file.contains(u'/') ? base.absoluteFilePath(file) : file;
    request.program = FindProgram(local, base.absolutePath());
    request.arguments = SplitArguments(parameters, 0);
    // An existing file that is not a program is opened through xdg-open by its absolute path; the
    // parameters are not passed then.
    if (request.program.isEmpty() && QFileInfo(base, file).isFile()) {
      // A document: the desktop opens it with the program it belongs to.
      request.program = FindProgram(QStringLiteral("xdg-open"));
      request.arguments = QStringList{base.absoluteFilePath(file)};
    }
  }
  return CurrentStarter()(request);
}

}  // namespace kos
