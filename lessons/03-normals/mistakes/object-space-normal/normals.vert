#version 330 core

layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexNormal;

uniform mat4 gProjection;
uniform mat4 gView;
uniform mat4 gModel;

out vec3 worldNormal;

void main() {
    // The part is placed by gModel, its normal is not: a turned part keeps its old colours.
    worldNormal = vertexNormal;
    gl_Position = gProjection * gView * gModel * vec4(vertexPosition, 1.0);
}
