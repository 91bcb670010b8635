// The board build fuzzer's input handler, compiled into the replay test under its own name.
#define LLVMFuzzerTestOneInput BoardBuildFuzzInput
#include "../../fuzz/board_build_fuzz.cpp"
