# The game as a stack of layers, one static library per subsystem folder.
#
# The root CMakeLists.txt adds the folders lowest first (VELMIRA_GAME_LAYERS);
# each folder's CMakeLists.txt lists its sources with velmira_game_layer. A
# layer links the layer made just before it, and through it every lower one,
# the platform layer and the engine; it cannot see the headers of a layer
# above it (see IncludeRoots.cmake).

# velmira_game_layer(<folder> SOURCES <file>... [LINKS <target>...])
# Makes the static library velmira_<folder> of the listed sources (paths
# relative to the folder) on top of the layer made before it. LINKS names
# further libraries the layer needs for itself (outside packages).
function(velmira_game_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "velmira_game_layer(${folder}): no SOURCES listed")
  endif()
  set(name velmira_${folder})
  add_library(${name} STATIC ${arg_SOURCES})
  velmira_include_root(${name} ${folder})
  get_property(below GLOBAL PROPERTY VELMIRA_GAME_TOP_LAYER)
  if(NOT below)
    set(below velmira_platform)
  endif()
  target_link_libraries(${name} PUBLIC ${below} ${arg_LINKS})
  velmira_warnings(${name})
  set_property(GLOBAL PROPERTY VELMIRA_GAME_TOP_LAYER ${name})
endfunction()
