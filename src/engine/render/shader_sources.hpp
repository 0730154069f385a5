/*
 * Holds the GLSL text of the renderer's programs: lit and unlit surfaces, the shadow pass, the
 * sky, the blur and the canvases. The vertex and fragment halves of a program are joined by the
 * names and types of their in and out variables, so a change to one needs the same change in the
 * other. The layout locations are the contract with the vertex arrays that feed them. No source
 * has a #version line; the text put in front must begin with it, before the #defines, because ES
 * 3.00 accepts it only at the very start.
 */
#pragma once
// GLSL ES 3.00 sources of the renderer's programs. Variants are made by
// prepending #defines: SKINNED, and one of STANDARD, TOON, UNLIT.

namespace zel::shaders {

// A matrix attribute takes one location per column: aModel fills 6 to 9 and aNormalMatrix 10 to
// 12, so 13 is the next free one. When skinned, the four weights should sum to 1, since their sum
// also becomes the position's w and would scale the model's translation; bone indices must stay
// below 64. Texture coordinates are scaled before they are shifted: 0.5 with scale 2 and offset
// 0.25 gives 1.25. Skinning comes before the model matrix, so the bone matrices work in the mesh's
// own space.
inline constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in uvec4 aBones;
layout(location = 5) in vec4 aWeights;
// The model and normal matrices come per instance, or as constant attributes for a single draw.
layout(location = 6) in mat4 aModel;
layout(location = 10) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uUvScaleOffset;
#ifdef SKINNED
uniform mat4 uBones[64];
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 n = aNormal;
#ifdef SKINNED
    mat4 skin = uBones[aBones.x] * aWeights.x + uBones[aBones.y] * aWeights.y +
                uBones[aBones.z] * aWeights.z + uBones[aBones.w] * aWeights.w;
    p = skin * p;
    n = mat3(skin) * n;
#endif
    vec4 world = aModel * p;
    vWorld = world.xyz;
    vNormal = aNormalMatrix * n;
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
    vColor = aColor;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

// Without UNLIT or TOON the standard lighting is compiled. uToLight must have unit length, as it
// is not normalised here. Points outside the shadow map count as lit; with two of four samples lit
// and strength 0.5 the factor is 0.75. Toon with 2 steps turns a light angle term of 0.6 into 1.2,
// hence band 0.5. Linear fog from 10 to 30 keeps half the colour at distance 20. The order at the
// end matters: emission is added before fog so that distance hides it too, and premultiplying
// comes last so that it covers the fogged colour.
inline constexpr const char* kSurfaceFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
uniform vec4 uFog;
uniform float uCutoff;
uniform float uPremultiply;
uniform float uGlossiness;
uniform float uMetallic;
uniform float uSteps;
uniform vec4 uRimColor;
uniform float uRimPower;
uniform vec4 uShadowColor;
uniform float uRimGlow;
uniform vec4 uInnerColor;
out vec4 fragColor;

float shadowFactor() {
    vec3 s = vShadow.xyz / vShadow.w;
    if (uShadowStrength <= 0.0 || s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    // Four filtered comparisons around the texel: a soft edge of about three texels.
    float lit = texture(uShadowMap, vec3(s.xy + vec2(-0.75, -0.75) * uShadowTexel, s.z)) +
                texture(uShadowMap, vec3(s.xy + vec2(0.75, -0.75) * uShadowTexel, s.z)) +
                texture(uShadowMap, vec3(s.xy + vec2(-0.75, 0.75) * uShadowTexel, s.z)) +
                texture(uShadowMap, vec3(s.xy + vec2(0.75, 0.75) * uShadowTexel, s.z));
    return mix(1.0, lit * 0.25, uShadowStrength);
}

vec3 applyFog(vec3 c) {
    if (uFog.x < 0.5) return c;
    float d = distance(vWorld, uCameraPosition);
    float f;
    if (uFog.x < 1.5) f = clamp((uFog.w - d) / max(uFog.w - uFog.z, 1e-4), 0.0, 1.0);
    else if (uFog.x < 2.5) f = exp(-uFog.y * d);
    else f = exp(-(uFog.y * d) * (uFog.y * d));
    return mix(uFogColor.rgb, c, f);
}

void main() {
    vec4 base = uColor * texture(uMainTex, vUv) * vColor;
    if (base.a < uCutoff) discard;
    vec3 rgb;
#ifdef UNLIT
    rgb = base.rgb;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPosition - vWorld);
    float ndl = dot(n, uToLight);
    float shadow = shadowFactor();
#ifdef TOON
    // Hard bands with a narrow soft step between them, then a rim light on the lit side.
    float steps = max(uSteps, 1.0);
    float t = clamp(ndl, 0.0, 1.0) * steps;
    float band = (floor(t) + smoothstep(0.45, 0.55, fract(t))) / steps;
    float lit = min(band, shadow);
    // Kept below white on the lit side, so that pastel colours stay pastel.
    vec3 shade = mix(uShadowColor.rgb * (uAmbient + uLightColor * 0.25), uLightColor * 0.85 + uAmbient * 0.3, lit);
    rgb = base.rgb * shade;
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), uRimPower) * smoothstep(-0.2, 0.4, ndl);
    rgb += uRimColor.rgb * uRimColor.a * smoothstep(0.45, 0.55, rim) * shadow;
#else
    float diffuse = clamp(ndl, 0.0, 1.0) * shadow;
    vec3 h = normalize(uToLight + v);
    float power = exp2(10.0 * uGlossiness + 1.0);
    float spec = pow(clamp(dot(n, h), 0.0, 1.0), power) * uGlossiness * step(0.0, ndl) * shadow;
    vec3 albedo = base.rgb * (1.0 - uMetallic);
    vec3 specColor = mix(vec3(0.04), base.rgb, uMetallic);
    rgb = albedo * (uAmbient + uLightColor * diffuse) + specColor * uLightColor * spec;
#endif
#endif
    // A surface seen head-on takes on its inner colour (times what it has), and its edge glows in the rim colour:
    // fur that darkens and shines as it gets wet. Both are off by default.
    if (uInnerColor.a > 0.0 || uRimGlow > 0.0) {
        vec3 nn = normalize(vNormal);
        if (!gl_FrontFacing) nn = -nn;
        float facing = clamp(dot(nn, normalize(uCameraPosition - vWorld)), 0.0, 1.0);
        rgb = mix(rgb, rgb * uInnerColor.rgb, clamp(uInnerColor.a, 0.0, 1.0) * facing);
        rgb += uRimColor.rgb * pow(1.0 - facing, max(uRimPower, 0.01)) * uRimGlow;
    }
    rgb += uEmission;
    rgb = applyFog(rgb);
    float a = base.a;
    if (uPremultiply > 0.5) rgb *= a;
    fragColor = vec4(rgb, a);
}
)";

// The rasteriser writes depth by itself, so the shadow pass needs no colour output and no inputs.
// Any outputs of the vertex shader are simply left unread.
inline constexpr const char* kShadowFragment = R"(
precision mediump float;
void main() {}
)";

// With z equal to w, the sky lands at depth 1.0, the far plane. Against a buffer cleared to 1.0 a
// strict less-than depth test would reject it, so it needs less-or-equal or no test.
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec2 aPosition;
out vec2 vNdc;
void main() {
    vNdc = aPosition;
    gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

// Unprojecting the pixel on the near and far planes and subtracting gives the view ray, for
// perspective and orthographic cameras alike. Its height picks the colour: the top colour is
// reached at y 0.6, about 37 degrees up, and the bottom colour at -0.4; y 0.3 is an even mix of
// horizon and top. A textured sky ignores the ray and stays fixed to the screen, with v 0 at the
// top edge and uTop as its tint.
inline constexpr const char* kSkyFragment = R"(
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
uniform float uTextured;
uniform sampler2D uSky;
out vec4 fragColor;
void main() {
    if (uTextured > 0.5) {
        fragColor = vec4(texture(uSky, vec2(vNdc.x * 0.5 + 0.5, 0.5 - vNdc.y * 0.5)).rgb * uTop.rgb, 1.0);
        return;
    }
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float y = dir.y;
    vec3 c = y >= 0.0 ? mix(uHorizon.rgb, uTop.rgb, smoothstep(0.0, 0.6, y))
                      : mix(uHorizon.rgb, uBottom.rgb, smoothstep(0.0, 0.4, -y));
    fragColor = vec4(c, 1.0);
}
)";

// A camera's picture blurred along one direction: 13 weighted samples `uStep` apart, tinted.
inline constexpr const char* kBlurVertex = R"(
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
    vUv = aPosition * 0.5 + 0.5;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// The weights follow a bell curve: 1 at the centre, falling to about 0.135 at the sixth sample on
// either side. Dividing by their sum keeps an even area at its own brightness before the tint.
// uStep is in texture coordinates, so one texel sideways is 1 / width; a blur in both directions
// takes a second pass with the other step.
inline constexpr const char* kBlurFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = -6; i <= 6; ++i) {
        float w = exp(-float(i * i) / 18.0);
        sum += texture(uSource, vUv + uStep * float(i)) * w;
        total += w;
    }
    fragColor = sum / total * uTint;
}
)";

// Screen lists give positions in the units of uScreen with the origin at the bottom left: on 800
// by 600, (0, 0) maps to (-1, -1) and (400, 300) to the centre. aZ counts only for world lists,
// which go through the camera's matrix instead. uFlipV turns v 0.25 into 0.75, for textures whose
// rows run the other way.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aZ;
uniform vec2 uScreen;
uniform float uFlipV;
uniform float uWorld;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = vec2(aUv.x, uFlipV > 0.5 ? 1.0 - aUv.y : aUv.y);
    vColor = aColor;
    if (uWorld > 0.5)
        gl_Position = uViewProjection * vec4(aPosition, aZ, 1.0);
    else
        gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The test includes equality, unlike the surface shader's, so a cutoff of 0 already drops fully
// transparent pixels. The colour leaves with straight alpha, so the blend function has to multiply
// it by the source alpha.
inline constexpr const char* kUiFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uCutoff;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.a <= uCutoff) discard;
    fragColor = c;
}
)";

}  // namespace zel::shaders
