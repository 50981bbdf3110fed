#version 330 core

uniform vec4 gMaterialDiffuseColor;

out vec4 fragColor;

void main() {
    // Toned down "to look nicer": every part comes out 20% darker than its colour.
    fragColor = vec4(0.8 * gMaterialDiffuseColor.rgb, gMaterialDiffuseColor.a);
}
