#version 330 core

in vec3 worldPosition;
in vec3 worldNormal;

uniform vec3 gLightPosition;  // world space
uniform vec4 gMaterialAmbientColor;
uniform vec4 gMaterialDiffuseColor;
uniform vec4 gMaterialSpecularColor;
uniform int gSpecularShininess;

out vec4 fragColor;

void main() {
    vec3 normal = normalize(worldNormal);
    vec3 toLight = normalize(gLightPosition - worldPosition);
    vec3 toEye = normalize(-worldPosition);  // the eye at the origin, as in view space
    float diffuse = max(dot(normal, toLight), 0.0);

    // Only a lit surface shines: without the test, the far side of a shape gets a
    // highlight from a light that cannot reach it.
    float specular = 0.0;
    if (diffuse > 0.0) {
        vec3 mirrored = reflect(-toLight, normal);  // reflect takes the incoming direction
        specular = pow(max(dot(mirrored, toEye), 0.0), float(gSpecularShininess));
    }

    vec3 color = gMaterialAmbientColor.rgb + diffuse * gMaterialDiffuseColor.rgb +
                 specular * gMaterialSpecularColor.rgb;
    fragColor = vec4(color, gMaterialDiffuseColor.a);
}
