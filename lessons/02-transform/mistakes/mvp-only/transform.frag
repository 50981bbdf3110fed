#version 330 core

// The flat colour of the first lesson: here only the shapes' outlines and places matter.
uniform vec4 gMaterialDiffuseColor;

out vec4 fragColor;

void main() {
    fragColor = gMaterialDiffuseColor;
}
