// The scenario reader belongs to the program, not to the game library the tests link.
#include "../../src/app/ScenarioFile.cpp"
