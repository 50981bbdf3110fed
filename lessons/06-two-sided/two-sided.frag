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

    // TODO: the models' boxes carry normals that point inwards, and a flat box has faces
    // whose normal is zero. Light every face from the side it is seen from, and a face
    // with a zero normal as if it faced the eye. As it is, inward faces stay dark and
    // zero normals give no defined colour at all.
    vec3 normal = normalize(worldNormal);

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
