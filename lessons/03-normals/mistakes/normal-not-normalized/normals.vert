#version 330 core

layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexNormal;

uniform mat4 gProjection;
uniform mat4 gView;
uniform mat4 gModel;  // object to world of the part drawn next

out vec3 worldNormal;

void main() {
    // A direction has no position: only the rotation and scale of gModel apply to it.
    worldNormal = mat3(gModel) * vertexNormal;
    gl_Position = gProjection * gView * gModel * vec4(vertexPosition, 1.0);
}
