#version 330 core

layout(location = 0) in vec3 vertexPosition;

uniform mat4 gProjection;
uniform mat4 gView;
uniform mat4 gModel;

void main() {
    // Written in the order the steps happen, which applies them backwards.
    gl_Position = gModel * gView * gProjection * vec4(vertexPosition, 1.0);
}
