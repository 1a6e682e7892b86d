# Installing a planner as a desktop application. A planner's window CMakeLists calls, once:
#
#   planner_desktop_program(PartialPlanner ICON partial-planner
#                           COMMENT "Plan partial round robins over days and sessions")
#
# which installs the program into bin/, its icon (the planner's from gui/icons) as the hicolor
# icon ICON, and a freedesktop desktop entry ICON.desktop that starts the installed program.
# The install test checks every planner registered here.
include(GNUInstallDirs)



function(planner_desktop_program program)
  cmake_parse_arguments(arg "" "ICON;NAME;COMMENT" "" ${ARGN})
  if(NOT arg_ICON OR NOT arg_COMMENT)
    message(FATAL_ERROR "planner_desktop_program(${program}) needs ICON and COMMENT")
  endif()
  if(NOT arg_NAME)
    set(arg_NAME ${program})
  endif()
  set(icon ${PLANNER_ICON_DIR}/${program}.svg)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "No icon for ${program}: add it to the planners' icons in gui/CMakeLists.txt")
  endif()

  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${arg_ICON}.svg)

  # The entry names the installed program by its full path, known only when installing: the
  # placeholder @BINDIR@ survives this first pass and is filled in by the install step.
  set(PLANNER_DESKTOP_NAME ${arg_NAME})
  set(PLANNER_DESKTOP_COMMENT ${arg_COMMENT})
  set(PLANNER_DESKTOP_ICON ${arg_ICON})
  set(PLANNER_DESKTOP_PROGRAM ${program})
  set(PLANNER_DESKTOP_EXEC "@BINDIR@/${program}")
  set(entry_in ${CMAKE_CURRENT_BINARY_DIR}/${arg_ICON}.desktop.in)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/icons/planner.desktop.in ${entry_in} @ONLY)
  set(applications "${CMAKE_INSTALL_DATADIR}/applications")
  install(CODE "
    get_filename_component(prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
    set(BINDIR \"\${prefix}/${CMAKE_INSTALL_BINDIR}\")
    set(entry \"\$ENV{DESTDIR}\${prefix}/${applications}/${arg_ICON}.desktop\")
    message(STATUS \"Installing: \${entry}\")
    configure_file(\"${entry_in}\" \"\${entry}\" @ONLY)
  ")

  get_filename_component(window_dir ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  get_filename_component(planner ${window_dir} NAME)
  set_property(GLOBAL APPEND PROPERTY PLANNER_DESKTOP_PROGRAMS "${planner}:${program}:${arg_ICON}")
endfunction()
