#!/usr/bin/env bash
# Remakes every picture in docs/ from the release build: each screen (home, level, result and
# the pause, shop and revive dialogs over the level, two tutorial cards) in both languages at
# 540 x 960, 1080 x 1920 and the taller 1080 x 2400, the login screen, home's share, settings and
# more-games cards, the first level's goal and an armed hammer on a shaped board in both languages, a level mid-drag, a piece leaving, the win arriving, the
# hint's hand and the colour-blind marks. Run from the repository root after building the
# release preset.
set -euo pipefail
bin=build/release/slidegate
out=docs
shot() { "$bin" "$@"; }

for lang in zh en; do
  for size in 540x960 1080x1920 1080x2400; do
    for screen in home level result pause shop revive; do
      shot --screen "$screen" --level 3 --lang "$lang" --size "$size" --screenshot "$out/screen-$screen-$lang-$size.png"
    done
    # The hammer's card (a booster's) and the crates' card (a mechanic's).
    for card in 12 270; do
      shot --screen guide --level "$card" --lang "$lang" --size "$size" --screenshot "$out/screen-guide$card-$lang-$size.png"
    done
  done
  shot --screen login --lang "$lang" --screenshot "$out/screen-login-$lang.png"
  # A scenario names its language in the file: the stills get it put in front.
  for still in home-share home-more home-settings level-goal level-armed; do
    sed "s/^{/{\"lang\": \"$lang\", /" "docs/stills/$still.json" > "$out/.still.json"
    shot --scenario "$out/.still.json" --screenshot "$out/$still-$lang.png" > /dev/null
  done
  rm -f "$out/.still.json"
done
# The pictures the README shows.
shot --screen home   --level 3 --screenshot "$out/screen-home.png"
shot --screen level  --level 3 --screenshot "$out/screen-level.png"
shot --screen result --level 3 --screenshot "$out/screen-result.png"
shot --screen privacy --screenshot "$out/screen-privacy.png"
shot --screen login --screenshot "$out/screen-login.png"
shot --screen level  --level 3 --frames 2 --screenshot "$out/board-plain.png"
shot --scenario docs/stills/board-every-icon.json --screenshot "$out/board-every-icon.png" > /dev/null
shot --scenario docs/stills/board-every-icon.json --screenshot "$out/board-colorblind.png" --colorblind > /dev/null
shot --scenario docs/stills/board-exit.json --screenshot "$out/board-exit.png" > /dev/null
shot --scenario docs/stills/board-drag.json --screenshot "$out/board-drag.png" > /dev/null
shot --scenario docs/stills/result-arrival.json --screenshot "$out/result-arrival.png" > /dev/null
shot --scenario docs/stills/board-hint.json --screenshot "$out/board-hint.png" > /dev/null
shot --edit 12 --frames 3 --screenshot "$out/editor.png"
echo "pictures written to $out/"
