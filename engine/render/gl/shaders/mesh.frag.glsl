#version 330 core
// Sky and ground ambient by the normal's elevation, one directional light, a faint rim; unlit
// meshes and outlines take their colour as it is, and shadow discs fade out from their centre.
in vec3 vNormal;
in vec3 vWorld;
in vec3 vLocal;
uniform vec4 uColor;
uniform int uUnlit;
uniform vec3 uTowardsLight;
uniform vec3 uLight;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCamPos;
uniform float uBlob;  // > 0: a shadow disc, alpha falling off from its centre
out vec4 frag;
void main() {
    if (uBlob > 0.0) {
        float r = length(vLocal.xz);
        frag = vec4(0.0, 0.0, 0.0, uColor.a * smoothstep(0.5, 0.1, r));
        return;
    }
    if (uUnlit == 1) { frag = uColor; return; }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, uTowardsLight), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 c = uColor.rgb * (ambient + uLight * ndl);
    // A faint rim keeps dark silhouettes readable against the background.
    vec3 v = normalize(uCamPos - vWorld);
    c += vec3(0.12) * pow(1.0 - max(dot(n, v), 0.0), 3.0);
    frag = vec4(c, uColor.a);
}
