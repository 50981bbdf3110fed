#version 330 core

// The wrong one of the material's colours: the ambient colour is the same grey for every part.
uniform vec4 gMaterialAmbientColor;

out vec4 fragColor;

void main() {
    fragColor = gMaterialAmbientColor;
}
