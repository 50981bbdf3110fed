#version 330 core

// Every shape's vertex array: position then normal. This lesson needs only the position.
layout(location = 0) in vec3 vertexPosition;

uniform mat4 gProjection;
uniform mat4 gView;
uniform mat4 gModel;  // object to world of the part drawn next

void main() {
    // Given for now: the next lesson takes this line apart.
    gl_Position = gProjection * gView * gModel * vec4(vertexPosition, 1.0);
}
