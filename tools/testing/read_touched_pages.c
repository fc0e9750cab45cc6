// An audit library (LD_AUDIT) for tools/order_app_text.sh: once app.so is mapped, and before it is relocated, its
// mappings are marked MADV_RANDOM. A fault then reads in the one page it needs, with no read-ahead around it for
// the fault-around to map, so the pages of app.so resident afterwards are the ones the start read.
#define _GNU_SOURCE
#include <link.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>

unsigned int la_version(unsigned int version) { return version; }

unsigned int la_objopen(struct link_map* map, Lmid_t lmid, uintptr_t* cookie) {
  (void)lmid;
  (void)cookie;
  static const char kName[] = "/app.so";
  const size_t length = map->l_name ? strlen(map->l_name) : 0;
  if (length < sizeof kName - 1 || strcmp(map->l_name + length - (sizeof kName - 1), kName) != 0) return 0;
  FILE* maps = fopen("/proc/self/maps", "r");
  if (!maps) return 0;
  char line[4096];
  while (fgets(line, sizeof line, maps)) {
    unsigned long start = 0, end = 0;
    const size_t used = strcspn(line, "\n");
    line[used] = '\0';
    const int ours = used >= sizeof kName - 1 && strcmp(line + used - (sizeof kName - 1), kName) == 0;
    if (ours && sscanf(line, "%lx-%lx", &start, &end) == 2)
      madvise((void*)start, end - start, MADV_RANDOM);
  }
  fclose(maps);
  return 0;
}
