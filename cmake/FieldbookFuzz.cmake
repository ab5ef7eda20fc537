# The regression tests of the fuzz targets: each target of fuzz/ runs once
# over every input of its corpus (fuzz/corpus/NAME for fuzz_NAME), and fails
# on a crash, a sanitizer report or an input that takes too long. Registered
# by the fuzz build itself and, through FIELDBOOK_FUZZ_BUILD, by the test build.
function(fieldbook_fuzz_regression_tests fuzz_binary_dir)
  file(GLOB corpora LIST_DIRECTORIES true RELATIVE "${PROJECT_SOURCE_DIR}/fuzz/corpus"
    CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/fuzz/corpus/*")
  list(SORT corpora)
  foreach(name IN LISTS corpora)
    if(NOT IS_DIRECTORY "${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}")
      continue()
    endif()
    add_test(NAME fuzz.${name}
      COMMAND "${fuzz_binary_dir}/fuzz_${name}" -runs=0 -timeout=30 -rss_limit_mb=4096
        "-artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/fuzz-${name}-"
        "${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}")
    set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 600 LABELS fuzz)
  endforeach()
endfunction()
