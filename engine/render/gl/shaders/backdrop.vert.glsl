#version 330 core
// One triangle over the whole screen, at the far end of the depth range.
out vec2 vPos;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vPos = p;
    gl_Position = vec4(p, 0.999, 1.0);
}
