#version 330 core

in vec3 worldPosition;
in vec3 worldNormal;

uniform vec3 gEyePosition;    // world space
uniform vec3 gLightPosition;  // world space
uniform vec4 gMaterialAmbientColor;
uniform vec4 gMaterialDiffuseColor;
uniform vec4 gMaterialSpecularColor;
uniform int gSpecularShininess;

out vec4 fragColor;

void main() {
    vec3 toEye = normalize(gEyePosition - worldPosition);
    vec3 toLight = normalize(gLightPosition - worldPosition);

    // normalize of a zero vector is undefined: such a face is lit as if it faced the eye.
    vec3 normal = dot(worldNormal, worldNormal) > 0.0 ? normalize(worldNormal) : toEye;
    // A normal pointing away from the eye belongs to the other side of the face.
    if (dot(normal, toEye) < 0.0) normal = -normal;

    float diffuse = max(dot(normal, toLight), 0.0);
    float specular = 0.0;
    if (diffuse > 0.0) {
        vec3 mirrored = reflect(-toLight, normal);
        specular = pow(max(dot(mirrored, toEye), 0.0), float(gSpecularShininess));
    }

    vec3 color = gMaterialAmbientColor.rgb + diffuse * gMaterialDiffuseColor.rgb +
                 specular * gMaterialSpecularColor.rgb;
    fragColor = vec4(color, gMaterialDiffuseColor.a);
}
