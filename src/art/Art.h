#pragma once
// The game's resource templates ("prefabs") and materials, built in code and registered by the
// paths the game loads them from. Pictures are named sprites; the SDL host paints them.

namespace sg {

class Resources;

/// Registers every template and material of the game.
void RegisterArt(Resources& resources);

// One family each; RegisterArt calls them all.
void RegisterBoardArt(Resources& resources);
void RegisterWallArt(Resources& resources);
void RegisterShapeArt(Resources& resources);
void RegisterEffectArt(Resources& resources);
void RegisterGuideArt(Resources& resources);
void RegisterMaterials(Resources& resources);

}  // namespace sg
