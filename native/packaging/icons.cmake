# The bundle icons, drawn once as icons/talvo-games-and-clubs.svg and made at build time into the
# files the configuration names (icons/32x32.png, icons/128x128.png, icons/128x128@2x.png,
# icons/icon.icns, icons/icon.ico) with rsvg-convert (librsvg2-bin), png2icns (icnsutils) and
# ImageMagick; a hicolor theme tree beside them is what the desktop entry's Icon= finds once installed.
set(TALVO_ICON_SOURCE ${CMAKE_CURRENT_LIST_DIR}/icons/talvo-games-and-clubs.svg)
set(TALVO_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(PNG2ICNS png2icns REQUIRED)
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)

set(TALVO_ICON_OUTPUTS)
function(talvo_icon_png output size)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TALVO_ICON_DIR}/hicolor/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${output} ${TALVO_ICON_SOURCE}
    DEPENDS ${TALVO_ICON_SOURCE} VERBATIM)
  set(TALVO_ICON_OUTPUTS ${TALVO_ICON_OUTPUTS} ${output} PARENT_SCOPE)
endfunction()
foreach(size 16 32 48 128 256 512)
  talvo_icon_png(${TALVO_ICON_DIR}/hicolor/${size}x${size}/apps/talvo-games-and-clubs.png ${size})
endforeach()
set(png_of_size ${TALVO_ICON_DIR}/hicolor/SIZExSIZE/apps/talvo-games-and-clubs.png)
string(REPLACE SIZE 32 png32 ${png_of_size})
string(REPLACE SIZE 128 png128 ${png_of_size})
string(REPLACE SIZE 256 png256 ${png_of_size})
string(REPLACE SIZE 16 png16 ${png_of_size})
string(REPLACE SIZE 48 png48 ${png_of_size})
string(REPLACE SIZE 512 png512 ${png_of_size})

add_custom_command(
  OUTPUT ${TALVO_ICON_DIR}/32x32.png ${TALVO_ICON_DIR}/128x128.png ${TALVO_ICON_DIR}/128x128@2x.png
         ${TALVO_ICON_DIR}/icon.icns ${TALVO_ICON_DIR}/icon.ico
  COMMAND ${CMAKE_COMMAND} -E copy ${png32} ${TALVO_ICON_DIR}/32x32.png
  COMMAND ${CMAKE_COMMAND} -E copy ${png128} ${TALVO_ICON_DIR}/128x128.png
  COMMAND ${CMAKE_COMMAND} -E copy ${png256} ${TALVO_ICON_DIR}/128x128@2x.png
  COMMAND ${PNG2ICNS} ${TALVO_ICON_DIR}/icon.icns ${png16} ${png32} ${png48} ${png128} ${png256} ${png512}
  COMMAND ${IMAGEMAGICK_CONVERT} ${png16} ${png32} ${png48} ${png256} ${TALVO_ICON_DIR}/icon.ico
  DEPENDS ${TALVO_ICON_OUTPUTS} VERBATIM)
add_custom_target(talvo_icons ALL DEPENDS ${TALVO_ICON_DIR}/32x32.png ${TALVO_ICON_DIR}/128x128.png
                                          ${TALVO_ICON_DIR}/128x128@2x.png ${TALVO_ICON_DIR}/icon.icns
                                          ${TALVO_ICON_DIR}/icon.ico)
