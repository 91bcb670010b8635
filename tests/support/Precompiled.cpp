// The test programs' precompiled headers are made with this file (tests/CMakeLists.txt).
