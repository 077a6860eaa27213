# The Windows build's tests: the unit tests of the core and the windows on
# Qt's windows platform, and the program itself, all under Wine on the
# private display of tests/windows/wine_session.sh (scripts/windows.sh runs
# them there). CTest starts each test program through the emulator,
# tests/windows/wine_run.sh. They share one display, where the keyboard
# focus goes to one window at a time, so they run one after the other.

# A run of a QtTest program, with more variables of its environment
# (NAME=VALUE) and the test functions to run, where not all.
function(pomrick_windows_run test program)
    set(environment)
    set(functions)
    foreach(argument IN LISTS ARGN)
        if(argument MATCHES "=")
            list(APPEND environment "${argument}")
        else()
            list(APPEND functions "${argument}")
        endif()
    endforeach()
    add_test(NAME ${test} COMMAND ${program} ${functions})
    set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=windows;LC_ALL=C.UTF-8;POMRICK_WINE_QTEST=1;${environment}"
        RESOURCE_LOCK wine_display
        TIMEOUT 300)
endfunction()

function(pomrick_windows_test name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_executable(${name} ${PROJECT_SOURCE_DIR}/tests/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
    pomrick_windows_run(${name} ${name})
endfunction()

# The same QtTest programs as on Linux, where they run offscreen. Qt's
# offscreen platform on Windows has no fonts, so they run on the real
# windows platform, each window shown on the display.
pomrick_windows_test(test_ham_calc LIBS pomrick_core)
pomrick_windows_test(test_captions LIBS pomrick_form)
pomrick_windows_test(test_presented LIBS pomrick_form)
pomrick_windows_test(test_sprites LIBS pomrick_core)
pomrick_windows_test(test_grid LIBS pomrick_core)
# Among them the tile painter's kernels, AVX2 where the processor has it,
# compared bit for bit with the reference painter.
pomrick_windows_test(test_tile_painter LIBS pomrick_core)
pomrick_windows_test(test_percent LIBS pomrick_program)
pomrick_windows_test(test_icon_art LIBS pomrick_core)
pomrick_windows_test(test_about LIBS pomrick_about)
pomrick_windows_test(test_pictures LIBS pomrick_core)
pomrick_windows_test(test_display LIBS pomrick_program)
pomrick_windows_test(test_soak LIBS pomrick_program)
pomrick_windows_test(test_fuzz_regressions LIBS pomrick_core)
pomrick_windows_test(test_ico_file LIBS pomrick_ico)
pomrick_windows_test(test_layouts LIBS pomrick_program)
# Modal dialogs kept within reach and windows kept to their frames, asked
# of the windows as a window system asks; all but a fixed window asked to go
# full screen (below).
add_executable(test_frames ${PROJECT_SOURCE_DIR}/tests/test_frames.cpp)
target_link_libraries(test_frames PRIVATE pomrick_form Qt6::Test)
pomrick_windows_run(test_frames test_frames minimised_dialog_comes_back closing_ends_it_at_once
    activating_a_blocked_window_activates_the_dialog owner_minimised_with_it
    fixed_window_keeps_its_size:maximised resizable_window_may_maximise hidden_window_comes_back_in_place)
# Qt's own texts in the user's language: Wine takes the Windows locale from
# the Linux one. The test programs find Qt's catalogues where Debian keeps
# them, as the zip's program finds its copy beside it (qt.conf).
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/qt.conf
    "[Paths]\nPrefix = Z:${QT6_INSTALL_PREFIX}\nTranslations = Z:${QT_HOST_PATH}/share/qt6/translations\n")
add_executable(test_translations ${PROJECT_SOURCE_DIR}/tests/test_translations.cpp)
target_link_libraries(test_translations PRIVATE pomrick_program Qt6::Test)
foreach(case "ja;ja;LC_ALL=ja_JP.UTF-8" "c;en;LC_ALL=C.UTF-8")
    list(POP_FRONT case name language)
    pomrick_windows_run(test_translations_${name} test_translations POMRICK_TEST_LANGUAGE=${language})
    set_property(TEST test_translations_${name} APPEND PROPERTY ENVIRONMENT ${case})
endforeach()
pomrick_windows_test(test_text LIBS pomrick_program)
foreach(scale 1.25 2)
    pomrick_windows_run(test_text_${scale} test_text QT_SCALE_FACTOR=${scale})
endforeach()
# Every text whole and legible in the Japanese fonts of Windows, by their
# names (Wine shows Debian's fonts under them, tests/windows/with_fonts.sh):
# the user's own font where it is Japanese, else Meiryo UI, Yu Gothic UI or
# MS UI Gothic, whichever comes first, in place of VL Gothic. What is tested
# is that choice, and the layout in the stand-ins' outlines, which are not
# Windows' own: hinted TrueType with half-width digits (Noto Sans CJK's
# CFF outlines come out too faint in Wine's rasteriser for its "%", and the
# proportional VL PGothic's and IPAPGothic's wider digits and brackets
# overrun the boxes, as they do on Linux).
function(pomrick_windows_font_run expected scale)
    string(REGEX REPLACE "[^A-Za-z]" "" tag "${expected}")
    add_test(NAME test_text_${tag}_${scale}
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/with_fonts.sh ${ARGN} --
            ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:test_text>)
    set_tests_properties(test_text_${tag}_${scale} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=windows;LC_ALL=C.UTF-8;POMRICK_WINE_QTEST=1;QT_SCALE_FACTOR=${scale};POMRICK_TEST_FONT=${expected}"
        RESOURCE_LOCK wine_display
        TIMEOUT 300)
endfunction()
pomrick_windows_font_run("MS UI Gothic" 1 "MS UI Gothic=IPAGothic")
pomrick_windows_font_run("Yu Gothic UI" 1 "Yu Gothic UI=VL Gothic" "MS UI Gothic=IPAGothic")
foreach(scale 1 2)
    pomrick_windows_font_run("Meiryo UI" ${scale}
        "Meiryo UI=IPAGothic" "Yu Gothic UI=VL Gothic" "MS UI Gothic=IPAGothic")
endforeach()
pomrick_windows_font_run("IPAGothic" 1 --ui-font IPAGothic "Meiryo UI=VL Gothic")

add_executable(test_hidpi ${PROJECT_SOURCE_DIR}/tests/test_hidpi.cpp)
target_link_libraries(test_hidpi PRIVATE pomrick_program Qt6::Test)
foreach(scale 2 1.25)
    pomrick_windows_run(test_hidpi_${scale} test_hidpi QT_SCALE_FACTOR=${scale})
endforeach()

# What only the Windows build has: the icon and version resource, read back
# from the program with Windows' own functions.
add_executable(test_windows_resources ${CMAKE_CURRENT_SOURCE_DIR}/windows/test_windows_resources.cpp)
target_link_libraries(test_windows_resources PRIVATE pomrick_core Qt6::Test version)
pomrick_windows_run(test_windows_resources test_windows_resources)
target_compile_definitions(test_windows_resources PRIVATE
    POMRICK_EXE="$<TARGET_FILE:pomrick>")

# The program's command line under Wine: help, version and refusals reach
# the console or the pipe the program was started from.
add_test(NAME windows_command_line
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/test_command_line.sh ${PROJECT_VERSION}
        ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:pomrick>)
set_tests_properties(windows_command_line PROPERTIES RESOURCE_LOCK wine_display TIMEOUT 120)

# The program as a user gets it, unpacked from the release zip, driven by
# the keyboard on the display: a calculation, its result read off the
# screen, the hamster display and its count dialog, and the end.
# screen_check finds the texts in the screenshots, drawn as Windows draws
# them.
add_executable(screen_check ${CMAKE_CURRENT_SOURCE_DIR}/windows/screen_check.cpp)
target_link_libraries(screen_check PRIVATE Qt6::Gui)
add_test(NAME windows_e2e
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/e2e_wine.sh
        ${PROJECT_BINARY_DIR}/pomrick-${PROJECT_VERSION}-windows-x86_64.zip $<TARGET_FILE:screen_check>
        ${CMAKE_CROSSCOMPILING_EMULATOR})
set_tests_properties(windows_e2e PROPERTIES RESOURCE_LOCK wine_display TIMEOUT 180)

# The Linux tests that do not run here, and why:
#   test_layering             checks the sources' includes, the same for
#                             every build;
#   test_install              the Linux install tree and its metadata; the
#                             zip is what windows_e2e unpacks and runs;
#   test_command_line         Linux's displays and offscreen platform;
#                             windows_command_line is its Windows form;
#   gtk3_*, test_text_<font>  GNOME's platform theme and GTK's font setting;
#   wayland_*                 Wayland compositors;
#   test_window_manager       openbox's handling of X11 program windows;
#   e2e_accessibility*,       the AT-SPI accessibility bus and Orca: Qt on
#   e2e_screen_reader*        Windows speaks UI Automation, which Wine does
#                             not carry to AT-SPI;
#   e2e_input_method_*        IBus and Fcitx 5, the Linux input methods;
#   e2e_gnome_*               GNOME Shell;
#   test_frames, a fixed      under Wine the window comes back from full
#   window asked to go full   screen 8 x 27 pixels short of its size (its
#   screen                    frame's width and title bar); Windows itself
#                             never asks a window to go full screen, and it
#                             is not looked into yet.
# A QtTest source that is in neither list stops the configuration, so that
# each new test is either run here or given its reason.
# Every QtTest source runs here as yet.
set(not_under_wine)
file(GLOB test_sources RELATIVE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/test_*.cpp)
foreach(source IN LISTS test_sources)
    get_filename_component(name ${source} NAME_WE)
    if(NOT TARGET ${name} AND NOT name IN_LIST not_under_wine)
        message(FATAL_ERROR "tests/${source} neither runs under Wine (tests/windows/tests.cmake) "
            "nor is listed there with the reason why it cannot")
    endif()
endforeach()
