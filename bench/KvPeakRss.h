#pragma once
// The resident memory of one run of an action, as the system counts it
// (whatever holds it: the grid, Qt's strings, the engines' result buffers):
// memory that earlier runs freed is given back first, so it neither hides
// nor inflates this run's own, the peak is reset to what is resident then,
// and after the run the peak is read. Linux (glibc) only.
//
//   const kvbench::RunRss rss = kvbench::MeasureRss([&] { RunReport(); });
//   state.counters["rss_peak_mb"] = rss.peakMb;        // the whole process at its peak
//   state.counters["rss_run_mb"] = rss.RunMb();         // above what it held before
#include <QFile>

#include <malloc.h>

#include <functional>

namespace kvbench {

struct RunRss {
  double beforeMb = 0;  // resident before the run
  double peakMb = 0;    // the process's peak during the run
  double RunMb() const { return peakMb - beforeMb; }
};

// A field of /proc/self/status in MB ("VmRSS:", "VmHWM:").
inline double StatusMb(const char* field) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
}

inline RunRss MeasureRss(const std::function<void()>& run) {
  malloc_trim(0);
  QFile reset("/proc/self/clear_refs");
  if (reset.open(QIODevice::WriteOnly)) reset.write("5");
  reset.close();
  RunRss r;
  r.beforeMb = StatusMb("VmRSS:");
  run();
  r.peakMb = StatusMb("VmHWM:");
  return r;
}

}  // namespace kvbench
