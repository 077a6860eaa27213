# What the Windows build needs besides the compiler: the DLLs the program
# loads at run time, and, when cross-built, Wine to run the build's own
# tools and the tests (tests/windows/wine_run.sh, CMAKE_CROSSCOMPILING_EMULATOR).

# The mingw runtime: the C++ library, GCC's support library and the POSIX
# threads the compiler's std::thread is built on.
set(POMRICK_MINGW_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
    endif()
    list(APPEND POMRICK_MINGW_RUNTIME_DLLS ${path})
endforeach()

if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
    set(dll_dirs ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
    foreach(dll IN LISTS POMRICK_MINGW_RUNTIME_DLLS)
        get_filename_component(dir ${dll} DIRECTORY)
        list(APPEND dll_dirs ${dir})
    endforeach()
    list(REMOVE_DUPLICATES dll_dirs)
    foreach(dir IN LISTS dll_dirs)
        list(APPEND CMAKE_CROSSCOMPILING_EMULATOR --dlls ${dir})
    endforeach()
endif()
