#include "screens/ScreenText.h"

#include "data/GameLevelConfigVorn.h"

namespace sg::screen {

std::string LevelCaption(int level) {
  std::string caption = GameLevelConfigVorn::Getlanguage("levelname");
  // The Chinese entry ends in its own space and the English one in none; the number never
  // runs into the word.
  if (!caption.empty() && caption.back() != ' ') caption += ' ';
  return caption + std::to_string(level);
}

}  // namespace sg::screen
