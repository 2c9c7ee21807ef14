# Sample: a CMake project with bracket comments and variables.
cmake_minimum_required(VERSION 3.25)
project(demo LANGUAGES CXX)

#[[ A bracket comment
    over two lines with "quotes" ]]
set(SOURCES main.cpp "path with # hash.cpp")
option(DEMO_WITH_TESTS "Build the tests" ON)

add_executable(demo ${SOURCES})
target_compile_features(demo PRIVATE cxx_std_17)
if(DEMO_WITH_TESTS AND NOT CMAKE_CROSSCOMPILING)
  message(STATUS "Tests on for ${PROJECT_NAME}\n")
endif()
set(iffy_value 1) # keyword prefix: iffy_value
