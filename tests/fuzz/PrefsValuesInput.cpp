// The prefs values fuzzer's input handler, compiled into the replay test under its own name.
#define LLVMFuzzerTestOneInput PrefsValuesFuzzInput
#include "../../fuzz/prefs_values_fuzz.cpp"
