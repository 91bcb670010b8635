// The state dump belongs to the program, not to the game library the tests link.
#include "../../src/app/ScenarioDump.cpp"
