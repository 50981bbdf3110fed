#version 330 core

// Set before each part is drawn: the part's own colour, alpha 1.
uniform vec4 gMaterialDiffuseColor;

out vec4 fragColor;

void main() {
    // TODO: colour every fragment with the colour of the part being drawn,
    // instead of this grey.
    fragColor = vec4(0.5, 0.5, 0.5, 1.0);
}
