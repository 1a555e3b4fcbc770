#pragma once
// The renderer's GLSL programs, from engine/render/gl/shaders/*.glsl: the build embeds each
// file as a string (cmake/EmbedText.cmake), so the binary needs no shader files at run time.
namespace engine::render::shaders {

extern const char kMeshVert[];      // the scene's meshes, their outlines and the shadow discs
extern const char kMeshFrag[];
extern const char kSpriteVert[];    // trails and particles
extern const char kSpriteFrag[];
extern const char kBackdropVert[];  // sky and water behind everything
extern const char kBackdropFrag[];
extern const char kUiVert[];        // the screen-space UI's shapes and glyphs
extern const char kUiFrag[];

}  // namespace engine::render::shaders
