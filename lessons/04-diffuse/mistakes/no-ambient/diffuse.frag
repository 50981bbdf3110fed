#version 330 core

in vec3 worldPosition;
in vec3 worldNormal;

uniform vec3 gLightPosition;  // world space
uniform vec4 gMaterialDiffuseColor;

out vec4 fragColor;

void main() {
    // Interpolation shortens the normals between vertices: unit length again here.
    vec3 normal = normalize(worldNormal);
    vec3 toLight = normalize(gLightPosition - worldPosition);

    // The cosine of the angle to the light; a surface facing away gets none, not less.
    float diffuse = max(dot(normal, toLight), 0.0);

    vec3 color = diffuse * gMaterialDiffuseColor.rgb;
    fragColor = vec4(color, gMaterialDiffuseColor.a);
}
