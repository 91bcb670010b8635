// The level mapper fuzzer's input handler, compiled into the replay test under its own name.
#define LLVMFuzzerTestOneInput LevelMapperFuzzInput
#include "../../fuzz/level_mapper_fuzz.cpp"
