#version 330 core
// Screen-space UI: rounded rectangles and ellipses by a distance field, glyphs from the
// atlases. Positions in pixels, y up.
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;   // local position from the shape's centre, half size
layout(location = 4) in vec2 aParams;  // corner radius, mode
layout(location = 5) in vec4 aClip;    // the visible screen rectangle: min x, min y, max x, max y
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec2 vScreen;
flat out vec2 vParams;
flat out vec4 vClip;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vParams = aParams;
    vScreen = aPos;
    vClip = aClip;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
