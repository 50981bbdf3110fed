#version 330 core

in vec3 worldPosition;
in vec3 worldNormal;

uniform vec3 gLightPosition;        // world space
uniform vec4 gMaterialAmbientColor;  // the light every surface gets, lit or not
uniform vec4 gMaterialDiffuseColor;  // the part's own colour

out vec4 fragColor;

void main() {
    // TODO: light the surface: the ambient colour, plus the diffuse colour scaled by how
    // squarely the surface faces the light. As it is, every part is flat.
    vec3 color = gMaterialDiffuseColor.rgb;
    fragColor = vec4(color, gMaterialDiffuseColor.a);
}
