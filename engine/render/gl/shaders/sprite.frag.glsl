#version 330 core
// uRound cuts each quad to a soft disc (particles); otherwise alpha falls off across the
// ribbon's width (trails).
in vec2 vUv;
in vec4 vColor;
uniform int uRound;
out vec4 frag;
void main() {
    float a;
    if (uRound == 1) a = smoothstep(1.0, 0.55, length(vUv * 2.0 - 1.0));
    else { float e = vUv.y * 2.0 - 1.0; a = 1.0 - e * e; }
    frag = vec4(vColor.rgb, vColor.a * a);
}
