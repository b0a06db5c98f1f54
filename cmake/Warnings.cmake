# Our own code builds with warnings as errors; third-party headers come in as
# system includes so that their warnings never break the build.
function(velmira_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-error=deprecated-declarations)
endfunction()
