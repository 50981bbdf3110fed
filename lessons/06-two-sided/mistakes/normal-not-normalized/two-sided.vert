#version 330 core

// Every shape's vertex array: position then normal.
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexNormal;

uniform mat4 gProjection;
uniform mat4 gView;
uniform mat4 gModel;  // object to world of the part drawn next

// Lighting is worked out in world space, where the light and the eye are given.
out vec3 worldPosition;
out vec3 worldNormal;

void main() {
    vec4 world = gModel * vec4(vertexPosition, 1.0);
    worldPosition = world.xyz;
    worldNormal = mat3(gModel) * vertexNormal;  // normalised per fragment, after interpolation
    gl_Position = gProjection * gView * world;
}
