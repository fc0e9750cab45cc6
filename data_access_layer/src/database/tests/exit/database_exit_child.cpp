// An application that ends with its user's database still current and a write queued, for the database test. The
// slot of the current database is made before the first open, as by a caller that asks for it early: the exit's
// clean-up, in reverse order, then destroys the database's own registries before the slot that holds it. Once the
// application has ended this prints "workers <n>", the database threads still running, and returns from main.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cstdio>

#include "data_access_layer/src/database/app_database.h"

int main(int argc, char** argv) {
  using namespace korvella::db;
  if (argc != 2) return 2;
  {
    QCoreApplication application(argc, argv);
    (void)currentDatabasePointer();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    databaseSettings().folder = folder;
    databaseSettings().supportFolder = folder;
    databaseSettings().documentsFolder = folder;
    SqlDatabase& sql = AppDatabase::defaults("42")->sql();
    // Waited for, so that the worker has opened the file (and taken its name) before the write that nobody awaits.
    sql.runAndWait([](Connection& c) { c.exec("CREATE TABLE left_at_exit (x)"); });
    sql.post([](Connection& c) { c.exec("INSERT INTO left_at_exit VALUES (1)"); }, "the write left at exit");
  }
  int workers = 0;
  for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "sql-worker") ++workers;
  }
  std::printf("workers %d\n", workers);
  std::fflush(stdout);
  return 0;
}
