#version 330 core

// Set before each part is drawn: the part's own colour, alpha 1.
uniform vec4 gMaterialDiffuseColor;

out vec4 fragColor;

void main() {
    fragColor = gMaterialDiffuseColor;
}
