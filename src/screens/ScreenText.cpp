#include "screens/ScreenText.h"

#include "data/GameLevelConfigVorn.h"

namespace sg::screen {

std::string LevelCaption(int level) { return GameLevelConfigVorn::Getlanguage("levelname") + std::to_string(level); }

}  // namespace sg::screen
