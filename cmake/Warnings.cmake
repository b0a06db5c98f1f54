# Our own code builds with -Wall -Wextra; third-party headers come in as
# system includes so that their warnings never reach us. The project's own
# builds (make, .ci/run) turn warnings into errors; a packager building with a
# newer or older compiler than ours gets the warnings without a failed build.
option(VELMIRA_WERROR "Treat compiler warnings in our own code as errors" OFF)

function(velmira_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(VELMIRA_WERROR)
    target_compile_options(${target} PRIVATE -Werror -Wno-error=deprecated-declarations)
  endif()
endfunction()
