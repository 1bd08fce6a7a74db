# The windowed-only code: SDL window and input, the OpenGL backend, the SDL_mixer device. Nothing else
# includes SDL, GL or SDL_mixer, so a headless run needs none of those libraries (nor the seventy they
# pull in, whose loading was a third of a headless start). Compiled once, used twice:
#   tw_platform_window   a static library, for the tests and benchmarks, which link it directly;
#   tidewatch-window     the module the executable loads from beside itself when a window opens
#                        (app/WindowModule.cpp); it takes every engine name from the executable.
add_library(tw_window_objects OBJECT
    ${PROJECT_SOURCE_DIR}/platform/app/SdlDriver.cpp
    ${PROJECT_SOURCE_DIR}/platform/app/SdlDriverFactory.cpp
    ${PROJECT_SOURCE_DIR}/platform/app/SdlUrlLauncher.cpp
    ${PROJECT_SOURCE_DIR}/platform/audio/SdlMixer.cpp
    ${PROJECT_SOURCE_DIR}/platform/render/gl/GlFrameTimer.cpp
    ${PROJECT_SOURCE_DIR}/platform/render/gl/GlProgram.cpp
    ${PROJECT_SOURCE_DIR}/platform/render/gl/GlRenderer.cpp)
set_target_properties(tw_window_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
set(TW_WINDOW_LIBS PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::EPOXY)
# The engine's headers and definitions only: linking objects takes no code from these.
target_link_libraries(tw_window_objects PRIVATE tw_platform_app ${TW_WINDOW_LIBS} tw_warnings)

add_library(tw_platform_window STATIC $<TARGET_OBJECTS:tw_window_objects>)
target_link_libraries(tw_platform_window PUBLIC tw_platform_app ${TW_WINDOW_LIBS})

add_library(tidewatch-window MODULE $<TARGET_OBJECTS:tw_window_objects>)
target_link_libraries(tidewatch-window PRIVATE ${TW_WINDOW_LIBS})
# Beside the executable, where it looks for the module (no "lib" prefix: nothing links against it).
set_target_properties(tidewatch-window PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/app)
