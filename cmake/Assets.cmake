# The assets folder beside the executable: data files and fonts are copied here;
# pictures and sounds come from the tools under tools/.
set(ASSET_OUT ${CMAKE_BINARY_DIR}/assets)

file(GLOB DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.xml)
foreach(src ${DATA_FILES})
  get_filename_component(name ${src} NAME)
  add_custom_command(OUTPUT ${ASSET_OUT}/data/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${ASSET_OUT}/data/${name}
                     DEPENDS ${src} VERBATIM)
  list(APPEND VERBOLUNE_ASSET_OUTPUTS ${ASSET_OUT}/data/${name})
endforeach()

# Fonts: Quicksand from fonts-quicksand; the two unused "Intro" fonts are GNU FreeSans
# Bold (fonts-freefont-ttf and fonts-freefont-otf, GPL with the font exception).
set(FONT_SOURCES
    /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf Quicksand-Bold.ttf
    /usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf Quicksand-Regular.ttf
    /usr/share/fonts/truetype/freefont/FreeSansBold.ttf Intro.ttf
    /usr/share/fonts/opentype/freefont/FreeSansBold.otf Intro.otf)
while(FONT_SOURCES)
  list(POP_FRONT FONT_SOURCES src dst)
  if(NOT EXISTS ${src})
    message(FATAL_ERROR "Font ${src} is missing: install fonts-quicksand, fonts-freefont-ttf and fonts-freefont-otf")
  endif()
  add_custom_command(OUTPUT ${ASSET_OUT}/fonts/${dst}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${ASSET_OUT}/fonts/${dst}
                     DEPENDS ${src} VERBATIM)
  list(APPEND VERBOLUNE_ASSET_OUTPUTS ${ASSET_OUT}/fonts/${dst})
endwhile()

add_custom_target(assets ALL DEPENDS ${VERBOLUNE_ASSET_OUTPUTS})
get_property(TOOL_TARGETS GLOBAL PROPERTY VERBOLUNE_ASSET_TARGETS)
if(TOOL_TARGETS)
  add_dependencies(assets ${TOOL_TARGETS})
endif()
add_dependencies(Verbolune assets)
