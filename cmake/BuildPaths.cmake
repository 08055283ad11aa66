# plonk_build_paths(<target> <name> <value> ...): adds to <target> a generated source that defines
# each `build_paths::<name>` (declared in src/engine/BuildPaths.h) as the string <value>; generator
# expressions are allowed. Only this file differs between clones, so the compiler cache serves
# every other object of a fresh clone.
function(plonk_build_paths target)
  set(text "// Written by CMake: the folders this build was configured with.\n#include \"engine/BuildPaths.h\"\n\nnamespace build_paths {\n")
  # ARGV<n> rather than a list: a list would drop an empty value.
  math(EXPR last "${ARGC} - 1")
  foreach(n RANGE 1 ${last} 2)
    math(EXPR v "${n} + 1")
    string(APPEND text "const char* const ${ARGV${n}} = R\"__(${ARGV${v}})__\";\n")
  endforeach()
  string(APPEND text "} // namespace build_paths\n")
  set(out ${CMAKE_BINARY_DIR}/generated/${target}_paths.cpp)
  file(GENERATE OUTPUT ${out} CONTENT "${text}")
  target_sources(${target} PRIVATE ${out})
  set_source_files_properties(${out} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
