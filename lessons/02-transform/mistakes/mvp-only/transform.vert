#version 330 core

layout(location = 0) in vec3 vertexPosition;

uniform mat4 gMVP;  // the frame's projection * view * identity: no part's own matrix in it

void main() {
    gl_Position = gMVP * vec4(vertexPosition, 1.0);
}
