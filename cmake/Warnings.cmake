# Our own code builds with -Wall -Wextra; third-party headers come in as
# system includes so that their warnings never reach us. The project's own
# builds (make, .ci/run) turn warnings into errors; a packager building with a
# newer or older compiler than ours gets the warnings without a failed build.
option(VELMIRA_WERROR "Treat compiler warnings in our own code as errors" OFF)

function(velmira_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC 12's optimiser reports an overlapping copy of absurd length inside
  # libstdc++'s own string concatenation ("k" + std::to_string(i)) whenever
  # it inlines deeply enough (-O3): a known false positive of that release in
  # the standard library's header, not in our code, and it moves from line to
  # line as inlining changes. Every other warning stays.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(VELMIRA_WERROR)
    target_compile_options(${target} PRIVATE -Werror -Wno-error=deprecated-declarations)
  endif()
endfunction()
