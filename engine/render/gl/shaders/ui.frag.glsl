#version 330 core
// Mode 0 a rounded rectangle, 1 an ellipse (both by their distance field in layout space),
// 2 and 3 a glyph from the regular and the bold atlas; every fragment cut by the clip.
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec2 vScreen;
flat in vec2 vParams;
flat in vec4 vClip;
uniform sampler2D uFont0;
uniform sampler2D uFont1;
out vec4 frag;
void main() {
    int mode = int(vParams.y + 0.5);
    float a;
    if (mode == 0) {
        vec2 hs = vShape.zw;
        float r = min(vParams.x, min(hs.x, hs.y));
        vec2 q = abs(vShape.xy) - (hs - vec2(r));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        a = clamp(0.5 - d, 0.0, 1.0);
    } else if (mode == 1) {
        vec2 hs = max(vShape.zw, vec2(0.5));
        float d = (length(vShape.xy / hs) - 1.0) * min(hs.x, hs.y);
        a = clamp(0.5 - d, 0.0, 1.0);
    } else if (mode == 2) {
        a = texture(uFont0, vUv).r;
    } else {
        a = texture(uFont1, vUv).r;
    }
    // The clip's edges cover a pixel partly, like the shapes' own edges.
    vec2 lo = clamp(vScreen - vClip.xy + 0.5, 0.0, 1.0);
    vec2 hi = clamp(vClip.zw - vScreen + 0.5, 0.0, 1.0);
    a *= lo.x * lo.y * hi.x * hi.y;
    frag = vec4(vColor.rgb, vColor.a * a);
}
