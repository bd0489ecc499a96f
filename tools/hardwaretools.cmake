# The Qt-free part of the hardware layer that the command-line tools share
# with `instruments`: the boot-environment store and the mainboard-variant
# probe. The same sources also join instrumentscore, so the tools and the
# program can never disagree on layout, CRC or pins.
include_guard(GLOBAL)
add_library(hardwaretools STATIC
    ${CMAKE_SOURCE_DIR}/hardware/bootenvironment.cpp
    ${CMAKE_SOURCE_DIR}/hardware/mainboardprobe.cpp)
target_include_directories(hardwaretools PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(hardwaretools PUBLIC platform)
