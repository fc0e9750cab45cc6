# Compiler launcher, linker and sanitizer set-up; included before any target.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Precompiled headers need these for ccache to hit; the base folder makes
  # paths relative, so clones and work trees of the same sources share hits.
  set(launcher env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# GCC collects its garbage from a heap of 128 MB on; our unity batches grow to about 1 GB, so it collected
# many times per batch, a sixth of the CPU of every compile. Collecting from 1 GB on costs a fifth more memory.
add_compile_options("$<$<CXX_COMPILER_ID:GNU>:--param=ggc-min-expand=100;--param=ggc-min-heapsize=1048576>")

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()

# Each function in a section of its own, so that the application library's link can lay out the ones start-up
# runs together (app/CMakeLists.txt).
if(KORVELLA_ORDER_TEXT)
  add_compile_options(-ffunction-sections)
endif()

if(KORVELLA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
