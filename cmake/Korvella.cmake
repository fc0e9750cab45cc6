# Helpers every package uses, so that targets share one set of flags.

set(KORVELLA_TEST_LAUNCHER "${CMAKE_CURRENT_LIST_DIR}/run_test.sh")
set(KORVELLA_PCH "${CMAKE_CURRENT_LIST_DIR}/pch.h")
set(KORVELLA_PCH_HOLDER "${CMAKE_CURRENT_LIST_DIR}/pch_holder.cpp")
set(KORVELLA_QML_TEST_MAIN "${CMAKE_SOURCE_DIR}/tools/testing/qml_test_main.cpp")

# Warnings and the shared precompiled header for our own code.
# Warnings are errors in the checked builds, where CI compiles every source. The optimised configurations
# print them but never fail on them: GCC 12 at -O2/-O3 inlines libstdc++ far enough to report
# stringop-overflow, restrict, array-bounds and maybe-uninitialized inside its own headers where no fault
# exists, and an optimised build that could fail where the checked one passes would have to be compiled by CI
# as well, only to prove that it compiles.
set(KORVELLA_OPTIMISED_CONFIGS "Release,RelWithDebInfo,MinSizeRel")
set(KORVELLA_WARNINGS -Wall -Wextra "$<IF:$<CONFIG:${KORVELLA_OPTIMISED_CONFIGS}>,-Wno-error,-Werror>"
  $<$<COMPILE_LANGUAGE:CXX>:-Wno-error=deprecated-declarations -Wno-missing-field-initializers>)

function(korvella_target_defaults target)
  target_compile_options(${target} PRIVATE ${KORVELLA_WARNINGS})
  # Most targets' moc file is empty; loading the precompiled header into it costs a CPU second each, a tenth of
  # the checked build. The few with moc output parse their headers once more instead.
  set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp"
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  target_link_libraries(${target} PRIVATE Qt6::Core nlohmann_json::nlohmann_json)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    korvella_shared_pch(${target} exe)
  elseif(type STREQUAL "STATIC_LIBRARY")
    korvella_shared_pch(${target} lib)
  else()
    target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${KORVELLA_PCH}>")
  endif()
endfunction()

# A precompiled header takes ~130 MB; one per kind of target (same flags) instead of one per target keeps a
# build folder a few GB smaller and compiles the header twice instead of a hundred times.
function(korvella_shared_pch target kind)
  set(holder korvella_pch_${kind})
  if(NOT TARGET ${holder})
    if(kind STREQUAL "exe")
      add_executable(${holder} EXCLUDE_FROM_ALL "${KORVELLA_PCH_HOLDER}")
    else()
      add_library(${holder} STATIC EXCLUDE_FROM_ALL "${KORVELLA_PCH_HOLDER}")
    endif()
    set_target_properties(${holder} PROPERTIES UNITY_BUILD OFF)
    target_compile_options(${holder} PRIVATE ${KORVELLA_WARNINGS})
    target_link_libraries(${holder} PRIVATE Qt6::Core nlohmann_json::nlohmann_json)
    target_precompile_headers(${holder} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${KORVELLA_PCH}>")
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()

# korvella_library(name [SHARED] SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
# Headers live beside sources under the package folder; the package root is
# the include root, so includes read "extensions/src/logger.h".
function(korvella_library name)
  cmake_parse_arguments(ARG "SHARED" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
    # Exported are only the library's own marked entry points; what the static libraries linked into it define
    # binds inside it, with no symbol of its own to look up, relocate by name or page in at load.
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_link_options(${name} PRIVATE "LINKER:--exclude-libs,ALL")
    # Loading runs every source's static initialiser: kept together (.text.startup) they fault in a few hundred
    # KB instead of a run of pages in every source's code.
    target_link_options(${name} PRIVATE "LINKER:-z,keep-text-section-prefix")
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  korvella_target_defaults(${name})
endfunction()

# korvella_test(name SOURCES ... [DEPS ...] [TIMEOUT s] [ENV k=v ...] [SERIAL])
# One GoogleTest binary; each test runs under run_test.sh, which gives it a
# private HOME and XDG folders and the offscreen platform.
function(korvella_test name)
  cmake_parse_arguments(ARG "SERIAL" "TIMEOUT" "SOURCES;DEPS;ENV" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock korvella_test_main)
  korvella_target_defaults(${name})
  if(NOT KORVELLA_TESTS)
    # Still declared, so packages can name it in add_dependencies, but never built or run.
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  # Extra variables reach the test through the launcher: the discovery of
  # GoogleTest cannot carry a list-valued ENVIRONMENT property.
  set(launcher "${KORVELLA_TEST_LAUNCHER}")
  if(ARG_ENV)
    set(env_file "${CMAKE_CURRENT_BINARY_DIR}/${name}.env")
    list(JOIN ARG_ENV "\n" env_text)
    file(WRITE "${env_file}" "${env_text}\n")
    list(APPEND launcher --env-file "${env_file}")
  endif()
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${launcher}")
  set(props TIMEOUT ${ARG_TIMEOUT})
  if(ARG_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30 PROPERTIES ${props})
endfunction()

# korvella_qml_test(name DIR qml-folder [DEPS ...]): a Qt Quick Test binary
# running every tst_*.qml of the folder.
function(korvella_qml_test name)
  cmake_parse_arguments(ARG "" "DIR;TIMEOUT" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  add_executable(${name} ${KORVELLA_QML_TEST_MAIN} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::QuickTest Qt6::Qml Qt6::Quick ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE QUICK_TEST_SOURCE_DIR="${ARG_DIR}"
    KORVELLA_TESTING_QML_DIR="${CMAKE_SOURCE_DIR}/tools/testing")
  korvella_target_defaults(${name})
  if(NOT KORVELLA_TESTS)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  add_test(NAME ${name} COMMAND "${KORVELLA_TEST_LAUNCHER}" $<TARGET_FILE:${name}> -input "${ARG_DIR}")
  # Galleries save their grabToImage PNGs here, where they outlive the test's private folders.
  set(screenshots "${CMAKE_BINARY_DIR}/screenshots/${name}")
  file(MAKE_DIRECTORY "${screenshots}")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "KORVELLA_SCREENSHOTS=${screenshots}")
endfunction()

# korvella_benchmark(name SOURCES ... [DEPS ...]): built by the test command,
# never run by it.
function(korvella_benchmark name)
  if(NOT KORVELLA_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  korvella_target_defaults(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()
