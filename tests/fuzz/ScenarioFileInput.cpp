// The scenario file fuzzer's input handler, compiled into the replay test under its own name.
#define LLVMFuzzerTestOneInput ScenarioFileFuzzInput
#include "../../fuzz/scenario_file_fuzz.cpp"
