# cmake -DSOURCE=<resources> -DDESTINATION=<build resources> -DSTAMP=<file> -P CopyContent.cmake
#
# Copies the content people write from the source tree's resources folder into
# the build's: every top-level folder but the generated res/ and fonts/, each
# replaced whole so that a file deleted from the source goes from the copy
# too. The generated folders in DESTINATION are left alone.
file(GLOB entries RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(entry ${entries})
  if(entry STREQUAL "res" OR entry STREQUAL "fonts" OR entry STREQUAL "lang" OR entry STREQUAL ".gitignore")
    continue()
  endif()
  file(REMOVE_RECURSE ${DESTINATION}/${entry})
  # A read-only checkout must not make the copy read-only: the next copy
  # replaces it.
  file(COPY ${SOURCE}/${entry} DESTINATION ${DESTINATION} NO_SOURCE_PERMISSIONS)
endforeach()
file(TOUCH ${STAMP})
