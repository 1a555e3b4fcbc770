#version 330 core
// Sky by the view ray's elevation and, below the horizon, a ground plane at a fixed height
// fading into the horizon with distance: every pixel the scene leaves empty.
in vec2 vPos;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uGroundY;
uniform int uHasGround;
out vec4 frag;
void main() {
    vec4 f = uInvViewProj * vec4(vPos, 1.0, 1.0);
    vec3 dir = normalize(f.xyz / f.w - uCamPos);
    vec3 c = mix(uHorizon, uTop, smoothstep(0.0, 0.7, dir.y));
    if (uHasGround == 1 && dir.y < -1e-4 && uCamPos.y > uGroundY) {
        float t = (uGroundY - uCamPos.y) / dir.y;
        vec3 p = uCamPos + dir * t;
        float ripple = sin(p.x * 0.8 + p.z * 0.35) * sin(p.z * 0.6 - p.x * 0.25);
        vec3 g = uGround * (1.0 + 0.035 * ripple);
        c = mix(g, uHorizon, clamp(1.0 - exp(-t * 0.015), 0.0, 1.0));
    }
    frag = vec4(c, 1.0);
}
