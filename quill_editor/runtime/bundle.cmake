# Builds the editor page's bundle into OUTPUT_DIR (cmake -P). The result is kept in a cache folder under the hash
# of every input, so a fresh build folder, another worktree or a machine without the node modules reuses it.
#   SOURCE_DIR  the page's sources (package.json, package-lock.json, build.mjs, index.html, src/)
#   OUTPUT_DIR  where index.html, runtime.js, runtime.css and runtime-version.json go
#   CACHE_DIR   the bundle cache
#   NODE        the Node.js program
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*")
list(SORT sources)
set(inputs package.json package-lock.json build.mjs index.html ${sources})
set(digest "")
foreach(input IN LISTS inputs)
  file(SHA256 "${SOURCE_DIR}/${input}" one)
  string(APPEND digest "${input}=${one}\n")
endforeach()
string(SHA256 key "${digest}")

set(outputs index.html runtime.js runtime.css runtime-version.json)
set(entry "${CACHE_DIR}/${key}")
set(complete TRUE)
foreach(output IN LISTS outputs)
  if(NOT EXISTS "${entry}/${output}")
    set(complete FALSE)
  endif()
endforeach()

if(NOT complete)
  if(NOT EXISTS "${SOURCE_DIR}/node_modules/.package-lock.json")
    message(FATAL_ERROR "The editor page's node modules are missing: run tools/setup.sh (npm ci in ${SOURCE_DIR}).")
  endif()
  string(RANDOM LENGTH 8 suffix)
  set(staging "${CACHE_DIR}/.staging-${key}-${suffix}")
  file(REMOVE_RECURSE "${staging}")
  execute_process(COMMAND "${NODE}" "${SOURCE_DIR}/build.mjs" "${staging}" RESULT_VARIABLE failed)
  if(failed)
    file(REMOVE_RECURSE "${staging}")
    message(FATAL_ERROR "Bundling the editor page failed.")
  endif()
  # Another build may have filled the entry meanwhile with the same bytes; the first complete one stays.
  if(NOT EXISTS "${entry}/runtime-version.json")
    file(REMOVE_RECURSE "${entry}")
    file(RENAME "${staging}" "${entry}" RESULT moved)
  endif()
  file(REMOVE_RECURSE "${staging}")
endif()

file(MAKE_DIRECTORY "${OUTPUT_DIR}")
foreach(output IN LISTS outputs)
  file(COPY_FILE "${entry}/${output}" "${OUTPUT_DIR}/${output}")
endforeach()
