#version 330 core
// The scene's meshes, lit in world space; uExtrude grows a mesh along its normals (an
// outline's inverted hull).
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform float uExtrude;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vLocal;
void main() {
    vLocal = aPos;
    vec3 n = normalize(uNormalMat * aNormal);
    vec3 w = (uModel * vec4(aPos, 1.0)).xyz + n * uExtrude;
    vNormal = n;
    vWorld = w;
    gl_Position = uViewProj * vec4(w, 1.0);
}
