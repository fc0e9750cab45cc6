#include "host/src/load_tables.h"

#include <gtest/gtest.h>

#include <QtCore/QLibrary>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

namespace {

// Allocations made while the allocating thread holds the loader's lock. A heap profiler's malloc walks the loaded
// objects, from whichever thread allocates: one allocating under the lock and another in the profiler's walk wait
// on each other for good. Here a helper thread walks them at each allocation; if it cannot within 3 s, the
// allocating thread holds the lock.
thread_local bool watchingAllocations = false;
std::atomic<int> allocationsUnderLoaderLock{0};
sem_t walked;

bool loaderLockHeldHere() {
  static const bool ready = sem_init(&walked, 0, 0) == 0;
  pthread_t helper;
  if (!ready || pthread_create(
                    &helper, nullptr,
                    [](void*) -> void* {
                      dl_iterate_phdr([](dl_phdr_info*, std::size_t, void*) { return 1; }, nullptr);
                      sem_post(&walked);
                      return nullptr;
                    },
                    nullptr) != 0)
    return false;
  timespec until{};
  clock_gettime(CLOCK_REALTIME, &until);
  until.tv_sec += 3;
  if (sem_timedwait(&walked, &until) == 0) {
    pthread_join(helper, nullptr);
    return false;
  }
  pthread_detach(helper);
  return true;
}

struct PageRange {
  std::uintptr_t start = 0;
  std::size_t size = 0;
};

// The relocation table of the loaded object whose path contains `part`, read from its dynamic section.
PageRange relocationTable(const char* part) {
  struct Search {
    const char* part;
    PageRange table;
  } search{part, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto* search = static_cast<Search*>(data);
        if (!info->dlpi_name || !std::strstr(info->dlpi_name, search->part)) return 0;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          if (info->dlpi_phdr[i].p_type != PT_DYNAMIC) continue;
          for (auto* entry = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
               entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_RELA) search->table.start = entry->d_un.d_ptr;
            if (entry->d_tag == DT_RELASZ) search->table.size = entry->d_un.d_val;
          }
        }
        return 1;
      },
      &search);
  return search.table;
}

// How many of the table's whole pages this process has mapped, from the kernel's page map.
int mappedPagesOf(const PageRange& table) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const int map = open("/proc/self/pagemap", O_RDONLY);
  if (map < 0) return -1;
  int mapped = 0;
  for (std::uintptr_t at = (table.start + page - 1) & ~(page - 1); at + page <= table.start + table.size; at += page) {
    std::uint64_t entry = 0;
    if (pread(map, &entry, sizeof entry, static_cast<off_t>(at / page * sizeof entry)) != sizeof entry) break;
    if (entry >> 63) ++mapped;
  }
  close(map);
  return mapped;
}

// Reads every page of the table back in, as the dynamic linker did.
void readBackIn(const PageRange& table) {
  std::uint8_t sum = 0;
  for (std::size_t at = 0; at < table.size; at += 4096)
    sum = sum + reinterpret_cast<const volatile std::uint8_t*>(table.start)[at];
  EXPECT_GE(sum, 0);
}

TEST(LoadTables, RelocationTablesLeaveTheProcessAndTheirLibrariesKeepWorking) {
  const PageRange core = relocationTable("libQt6Core");
  ASSERT_GT(core.size, 64u * 1024) << "Qt Core has a relocation table";
  readBackIn(core);
  ASSERT_GT(mappedPagesOf(core), 0);

  EXPECT_GE(korvella::host::releaseLoadTimePages(), core.size - 2 * 4096);
  EXPECT_EQ(mappedPagesOf(core), 0);
  // The relocated data itself stays: virtual calls and meta objects of the library still resolve.
  QObject object;
  object.setObjectName(QStringLiteral("after"));
  EXPECT_STREQ(object.metaObject()->className(), "QObject");
  EXPECT_EQ(object.objectName(), QStringLiteral("after"));

  // A library loaded later is handed back at the next call, once, and works.
  EXPECT_EQ(korvella::host::releaseLoadTimePages(), 0u);
  QLibrary widgets(QStringLiteral("Qt6Widgets"), 6);
  ASSERT_TRUE(widgets.load()) << widgets.errorString().toStdString();
  const PageRange later = relocationTable("libQt6Widgets");
  ASSERT_GT(later.size, 64u * 1024);
  readBackIn(later);
  EXPECT_GE(korvella::host::releaseLoadTimePages(), later.size - 2 * 4096);
  EXPECT_EQ(mappedPagesOf(later), 0);
  // QStyleFactory::keys(): the built-in styles, from the library's relocated tables.
  using Keys = QStringList (*)();
  const auto keys = reinterpret_cast<Keys>(widgets.resolve("_ZN13QStyleFactory4keysEv"));
  ASSERT_NE(keys, nullptr);
  EXPECT_TRUE(keys().contains(QStringLiteral("Fusion")));
}

}  // namespace

// Start-up code runs as its library loads; its pages go with the relocation tables, and it still runs if called.
TEST(LoadTables, StartupCodeLeavesTheProcessAndStillRuns) {
  QLibrary library(QStringLiteral(KORVELLA_STARTUP_CODE_LIBRARY));
  ASSERT_TRUE(library.load()) << library.errorString().toStdString();
  using At = const void* (*)();
  using Run = int (*)();
  const auto at = reinterpret_cast<At>(library.resolve("startupCodeAt"));
  const auto runAgain = reinterpret_cast<Run>(library.resolve("runStartupAgain"));
  ASSERT_TRUE(at && runAgain);
  // The padding's middle pages, whole pages whichever way the function lies.
  const PageRange code{reinterpret_cast<std::uintptr_t>(at()) + 4096, 8192};
  readBackIn(code);
  ASSERT_GT(mappedPagesOf(code), 0);

  EXPECT_GE(korvella::host::releaseLoadTimePages(), 8192u);
  EXPECT_EQ(mappedPagesOf(code), 0);
  EXPECT_EQ(runAgain(), 2);
}

TEST(LoadTables, WalkingTheLoadedObjectsAllocatesNothingUnderTheLoaderLock) {
  // One not loaded yet: the walk has an object to handle.
  QLibrary library(QStringLiteral("Qt6Xml"), 6);
  ASSERT_TRUE(library.load()) << library.errorString().toStdString();
  watchingAllocations = true;
  korvella::host::releaseLoadTimePages();
  watchingAllocations = false;
  EXPECT_EQ(allocationsUnderLoaderLock, 0);
}

void* operator new(std::size_t size) {
  // After a finding, no more checks: the helper left behind still waits on the lock.
  if (watchingAllocations && allocationsUnderLoaderLock == 0 && loaderLockHeldHere()) ++allocationsUnderLoaderLock;
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
