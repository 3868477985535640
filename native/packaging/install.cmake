# `cmake --install`: the program, its window module, its icons, and the desktop entry that makes it the
# handler of "talvo:" links.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/icons.cmake)
set(TALVO_INSTALLED_PROGRAM "\"${CMAKE_INSTALL_FULL_BINDIR}/talvo-games-and-clubs\"")
file(READ ${CMAKE_CURRENT_LIST_DIR}/talvo-games-and-clubs.desktop.in TALVO_DESKTOP_ENTRY)
string(REPLACE "@PROGRAM@" "${TALVO_INSTALLED_PROGRAM}" TALVO_DESKTOP_ENTRY "${TALVO_DESKTOP_ENTRY}")
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/packaging/talvo-games-and-clubs.desktop CONTENT "${TALVO_DESKTOP_ENTRY}")
install(PROGRAMS $<TARGET_FILE:talvo-games-and-clubs> DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window module, where the program looks for it from a bin folder (src/shell/window_module.h).
install(FILES $<TARGET_FILE:talvo-window> DESTINATION lib/talvo-games-and-clubs)
install(FILES ${CMAKE_BINARY_DIR}/packaging/talvo-games-and-clubs.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 128 256 512)
  install(FILES ${TALVO_ICON_DIR}/hicolor/${size}x${size}/apps/talvo-games-and-clubs.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${TALVO_ICON_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(CODE "execute_process(COMMAND update-desktop-database -q \"\$ENV{DESTDIR}${CMAKE_INSTALL_FULL_DATADIR}/applications\" ERROR_QUIET)")
