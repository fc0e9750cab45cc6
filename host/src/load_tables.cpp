#include "host/src/load_tables.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <unordered_set>
#include <vector>

namespace korvella::host {
namespace {

struct TableRange {
  std::uintptr_t start = 0;
  std::size_t size = 0;
};

// Whether [start, start + size) lies in the file-backed part of one of the object's read-only segments.
bool inReadOnlySegment(const dl_phdr_info* info, std::uintptr_t start, std::size_t size) {
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD) continue;
    const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
    if (start < begin || start + size > begin + segment.p_filesz) continue;
    return (segment.p_flags & PF_W) == 0;
  }
  return false;
}

std::size_t releaseWholePages(std::uintptr_t start, std::size_t size) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = (start + page - 1) & ~(page - 1);
  const std::uintptr_t end = (start + size) & ~(page - 1);
  if (end <= first) return 0;
  if (madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED) != 0) return 0;
  return end - first;
}

// Where the object's start-up code (".text.startup": static constructors and what only they call) lies, from the
// section headers of its file; the loaded image does not hold them. Zero size when the file has none or is unreadable.
// Runs under the loader's lock: reads the file piece by piece and allocates nothing (a malloc that walks the loaded
// objects itself, as a heap profiler's does, would wait on that lock from another thread).
TableRange startupCode(const dl_phdr_info* info) {
  const char* path = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : "/proc/self/exe";
  const int file = open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) return {};
  const auto read = [file](void* into, std::size_t size, std::uint64_t at) {
    return pread(file, into, size, static_cast<off_t>(at)) == static_cast<ssize_t>(size);
  };
  TableRange code;
  ElfW(Ehdr) header;
  ElfW(Shdr) names;
  if (read(&header, sizeof header, 0) && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
      header.e_shentsize == sizeof(ElfW(Shdr)) && header.e_shstrndx < header.e_shnum &&
      read(&names, sizeof names, header.e_shoff + std::uint64_t{header.e_shstrndx} * sizeof names)) {
    static constexpr char kName[] = ".text.startup";
    for (unsigned i = 0; i < header.e_shnum; ++i) {
      ElfW(Shdr) section;
      if (!read(&section, sizeof section, header.e_shoff + std::uint64_t{i} * sizeof section)) break;
      if (section.sh_type != SHT_PROGBITS || !(section.sh_flags & SHF_EXECINSTR)) continue;
      char name[sizeof kName];
      if (section.sh_name + sizeof kName > names.sh_size || !read(name, sizeof name, names.sh_offset + section.sh_name))
        continue;
      if (std::memcmp(name, kName, sizeof kName) != 0) continue;
      code = {info->dlpi_addr + section.sh_addr, section.sh_size};
      break;
    }
  }
  close(file);
  return code;
}

// The walk runs under the loader's lock and allocates nothing: the objects it handles go into room made before.
struct TableWalk {
  const std::unordered_set<std::uintptr_t>* done;
  std::vector<std::uintptr_t>* handled;
  std::size_t released = 0;
};

int releaseObject(dl_phdr_info* info, std::size_t, void* data) {
  auto* walk = static_cast<TableWalk*>(data);
  if (walk->done->count(info->dlpi_addr) != 0) return 0;
  if (walk->handled->size() == walk->handled->capacity()) return 0;  // loaded meanwhile: the next call's
  walk->handled->push_back(info->dlpi_addr);
  const ElfW(Dyn)* dynamic = nullptr;
  for (int i = 0; i < info->dlpi_phnum; ++i)
    if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
      dynamic = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
  if (!dynamic) return 0;
  TableRange rela, rel, relr;
  for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
    switch (entry->d_tag) {
      case DT_TEXTREL:
        return 0;
      case DT_FLAGS:
        if (entry->d_un.d_val & DF_TEXTREL) return 0;
        break;
      case DT_RELA:
        rela.start = entry->d_un.d_ptr;
        break;
      case DT_RELASZ:
        rela.size = entry->d_un.d_val;
        break;
      case DT_REL:
        rel.start = entry->d_un.d_ptr;
        break;
      case DT_RELSZ:
        rel.size = entry->d_un.d_val;
        break;
#ifdef DT_RELR
      case DT_RELR:
        relr.start = entry->d_un.d_ptr;
        break;
      case DT_RELRSZ:
        relr.size = entry->d_un.d_val;
        break;
#endif
      default:
        break;
    }
  }
  for (TableRange table : {rela, rel, relr}) {
    // glibc turns the addresses in a dynamic section into run-time ones, unless the section is read-only (the vDSO).
    if (table.start != 0 && table.start < info->dlpi_addr) table.start += info->dlpi_addr;
    if (table.start == 0 || table.size == 0 || !inReadOnlySegment(info, table.start, table.size)) continue;
    walk->released += releaseWholePages(table.start, table.size);
  }
  // Its static constructors have run by now; code only they call that runs again comes back from the file.
  const TableRange code = startupCode(info);
  if (code.size != 0 && inReadOnlySegment(info, code.start, code.size))
    walk->released += releaseWholePages(code.start, code.size);
  return 0;
}

}  // namespace

std::size_t releaseLoadTimePages() {
  static std::unordered_set<std::uintptr_t> done;
  std::size_t loaded = 0;
  dl_iterate_phdr(
      [](dl_phdr_info*, std::size_t, void* count) {
        ++*static_cast<std::size_t*>(count);
        return 0;
      },
      &loaded);
  std::vector<std::uintptr_t> handled;
  handled.reserve(loaded);
  TableWalk walk{&done, &handled};
  dl_iterate_phdr(releaseObject, &walk);
  done.insert(handled.begin(), handled.end());
  return walk.released;
}

}  // namespace korvella::host
