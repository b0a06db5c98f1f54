# Include roots of our own, one per source folder.
#
# Every header is included by its path from the top of the tree
# ("common/GameUtil.h", "engine/core/Director.h"). If the top of the tree were
# an include directory, every target could include every header, and a layer
# rule would hold only as long as people remember it. Instead each folder gets
# a root of its own in the build folder that holds a single link to it:
#
#   <build>/include/common/common -> <source>/common
#
# A target adds its own root and inherits the roots of the targets it links,
# so a header of a layer it does not link is simply not found: the compiler
# stops at the #include line.

# velmira_include_root(<target> <folder> [PUBLIC|PRIVATE|INTERFACE])
# Makes "<folder>/..." reachable from <target> (and, unless PRIVATE, from
# whatever links it). <folder> is relative to the top of the source tree and
# may have several parts ("tools/content-check").
function(velmira_include_root target folder)
  set(scope PUBLIC)
  if(ARGC GREATER 2)
    set(scope ${ARGV2})
  endif()
  string(REPLACE "/" "_" root_name ${folder})
  set(root ${PROJECT_BINARY_DIR}/include/${root_name})
  get_filename_component(link_parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  # Made afresh at each configure, so a moved source tree is followed.
  file(REMOVE ${root}/${folder})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()
