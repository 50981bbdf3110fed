#version 330 core

// Every shape's vertex array: position then normal, 24 bytes a vertex.
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexNormal;

uniform mat4 gProjection;
uniform mat4 gView;
uniform mat4 gModel;  // object to world of what is drawn next

out vec3 worldPosition;
out vec3 worldNormal;

void main() {
    vec4 world = gModel * vec4(vertexPosition, 1.0);
    worldPosition = world.xyz;
    // Left unnormalised: several shapes write normals of other lengths, and the
    // fragment stage normalises after interpolation anyway.
    worldNormal = mat3(gModel) * vertexNormal;
    // The model draws change gModel per part and never gMVP, so the clip position
    // is built from the three matrices.
    gl_Position = gProjection * gView * world;
}
