# qor_window_test(<target> NAME <ctest name> SOURCES <files> SCREEN <width>x<height> SHOTS <folder>
#                 [TIMEOUT <seconds>] [LIBS <libraries>] [XCB])
# A QtTest program that shows real windows, run under Xvfb on a screen of the given size: AUTOMOC
# and AUTORCC on (.qrc files go among the sources), the calling folder on the include path, the
# window kit (tests/support/windows) linked, its grabbed pictures in build/.../ui-shots/<folder>. XCB runs it on Xvfb's display even
# when the environment asks for the offscreen platform. A Qt Quick window under Xvfb leaves
# LeakSanitizer reports from libdbus, ICU and Mesa behind: leak checking stays off, and the native
# models' leaks are checked by the offscreen tests.
function(qor_window_test target)
  cmake_parse_arguments(A "XCB" "NAME;SCREEN;SHOTS;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  add_executable(${target} ${A_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE QOR_UI_SHOTS_DIR="${CMAKE_BINARY_DIR}/ui-shots/${A_SHOTS}")
  target_link_libraries(${target} PRIVATE qor3_ui qor3_resources qor3_test_window_kit ${A_LIBS} Qt5::Test Qt5::Quick Qt5::Qml)
  qor_warnings(${target})
  # GoogleTest comes in with the back end's fixture or directly; its macros differ from QtTest's.
  if(GTest::gtest IN_LIST A_LIBS OR qor3_test_back_end IN_LIST A_LIBS)
    qor_pch(${target} qt_gtest)
  else()
    qor_pch(${target} qt_test)
  endif()
  set(environment "ASAN_OPTIONS=detect_leaks=0")
  if(A_XCB)
    list(APPEND environment "QT_QPA_PLATFORM=xcb")
  endif()
  add_test(NAME ${A_NAME} COMMAND ${XVFB_RUN} -a -s "-screen 0 ${A_SCREEN}x24" $<TARGET_FILE:${target}>)
  set_tests_properties(${A_NAME} PROPERTIES TIMEOUT ${A_TIMEOUT} ENVIRONMENT "${environment}")
endfunction()
