# Read by ctest before it runs (a TEST_INCLUDE_FILES script): registers the unit test binary's
# tests as entries of a few suites each (named after them, "SuiteA+SuiteB+SuiteC"), so that a test
# process runs several suites. Starting a process per test cost more than most tests (about 0.2 s
# each under the sanitizers, for some 470 tests), and a process per suite still cost about 35
# process-seconds of the sanitizer run. The instances of a parameterised suite
# ("Cells/Capture.Test/3") stay one entry each: they are the heavy ones and spread over the jobs.
# `ctest -R Suite` runs the entry that holds the suite.
#
# Set by the including file: PLONK_TEST_BINARY, PLONK_TEST_ENV (a ;-list), PLONK_TEST_TIMEOUT.

if(NOT EXISTS "${PLONK_TEST_BINARY}")
  add_test(plonk_tests_NOT_BUILT "${PLONK_TEST_BINARY}")
  return()
endif()

execute_process(COMMAND "${PLONK_TEST_BINARY}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE listed TIMEOUT 60)
if(NOT listed EQUAL 0)
  add_test(plonk_tests_NOT_LISTED "${PLONK_TEST_BINARY}" --gtest_list_tests)
  return()
endif()

# `cost`: what ctest orders by while it has no timings of its own (a fresh build folder); the
# parameterised instances take seconds, most suites a fraction of one.
function(plonk_add_unit_test name filter cost)
  add_test("${name}" "${PLONK_TEST_BINARY}" "--gtest_filter=${filter}" --gtest_brief=1)
  set_tests_properties("${name}" PROPERTIES ENVIRONMENT "${PLONK_TEST_ENV}" TIMEOUT "${PLONK_TEST_TIMEOUT}"
                       LABELS unit COST ${cost})
endfunction()

# Suites a process runs, at most.
set(SUITES_PER_PROCESS 6)
set(batch "")
function(plonk_add_batch)
  if(batch)
    string(JOIN "+" name ${batch})
    list(TRANSFORM batch APPEND ".*")
    string(JOIN ":" filter ${batch})
    plonk_add_unit_test("${name}" "${filter}" 1)
  endif()
endfunction()

string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
foreach(line IN LISTS lines)
  # Drop the listing's comments ("  # GetParam() = ...", "  # TypeParam = ...").
  string(REGEX REPLACE "[ ]+#.*$" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite MATCHES "/")
      list(APPEND batch "${suite}")
      list(LENGTH batch count)
      if(count EQUAL SUITES_PER_PROCESS)
        plonk_add_batch()
        set(batch "")
      endif()
    endif()
  elseif(suite MATCHES "/" AND line MATCHES "^  ([^ ]+)$")
    plonk_add_unit_test("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}" 5)
  endif()
endforeach()
plonk_add_batch()
