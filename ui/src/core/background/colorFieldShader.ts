// A slowly warping field of three colours, blended along an angle, with tone controls.

export const vertexShader = /* glsl */ `#version 300 es
in vec2 position;
void main() {
  gl_Position = vec4(position, 0.0, 1.0);
}
`;

export const fragmentShader = /* glsl */ `#version 300 es
precision highp float;

uniform vec2 uResolution;
uniform float uTime;
uniform vec3 uColor1;
uniform vec3 uColor2;
uniform vec3 uColor3;
uniform float uTimeSpeed;
uniform float uColorBalance;
uniform float uWarpStrength;
uniform float uWarpFrequency;
uniform float uWarpSpeed;
uniform float uWarpAmplitude;
uniform float uBlendAngle;
uniform float uBlendSoftness;
uniform float uRotation;
uniform float uNoiseScale;
uniform float uGrain;
uniform float uContrast;
uniform float uGamma;
uniform float uSaturation;
uniform vec2 uCenter;
uniform float uZoom;

out vec4 fragColor;

mat2 rotate(float angle) {
  float c = cos(angle);
  float s = sin(angle);
  return mat2(c, -s, s, c);
}

float hash(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}

float valueNoise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

void main() {
  float t = uTime * uTimeSpeed;
  vec2 uv = (gl_FragCoord.xy - 0.5 * uResolution) / min(uResolution.x, uResolution.y);
  uv = uv / uZoom - uCenter;

  // A gentle sway: the rotation setting is the sway's reach in thousandths of a turn.
  uv = rotate(sin(t * 0.07) * uRotation * 0.001 * 6.2831853) * uv;

  // Domain warping: each pass pushes the plane along the sines of the other axis.
  float reach = uWarpStrength * uWarpAmplitude * 0.01;
  for (int pass = 0; pass < 3; pass++) {
    float shift = float(pass) * 1.7;
    uv += reach * vec2(
      sin(uv.y * uWarpFrequency * 2.0 + t * uWarpSpeed * 0.17 + shift),
      cos(uv.x * uWarpFrequency * 2.0 - t * uWarpSpeed * 0.13 + shift * 1.3)
    );
  }
  if (uNoiseScale > 0.0) uv += (valueNoise(uv * uNoiseScale * 4.0 + t * 0.1) - 0.5) * 0.5;

  // Two colours meet along the blend angle in a soft, wavy seam; the third drifts over them in pools.
  vec2 axis = vec2(cos(radians(uBlendAngle)), sin(radians(uBlendAngle)));
  float along = dot(uv, axis) + uColorBalance;
  float across = dot(uv, vec2(-axis.y, axis.x));
  float soft = max(uBlendSoftness, 0.001) * 2.5;
  float seam = smoothstep(-soft, soft, along + 0.22 * sin(across * 2.3 + t * 0.21));
  vec3 colour = mix(uColor1, uColor2, seam);
  vec2 poolA = vec2(0.55 + 0.25 * cos(t * 0.09), -0.25 + 0.2 * sin(t * 0.12));
  vec2 poolB = vec2(-0.6 + 0.2 * sin(t * 0.07), 0.45 + 0.15 * cos(t * 0.1));
  float pools = exp(-2.6 * dot(uv - poolA, uv - poolA)) + 0.8 * exp(-3.4 * dot(uv - poolB, uv - poolB));
  colour = mix(colour, uColor3, clamp(pools, 0.0, 1.0) * 0.85);

  colour = (colour - 0.5) * uContrast + 0.5;
  float grey = dot(colour, vec3(0.299, 0.587, 0.114));
  colour = mix(vec3(grey), colour, uSaturation);
  colour = pow(clamp(colour, 0.0, 1.0), vec3(1.0 / max(uGamma, 0.01)));
  colour += (hash(gl_FragCoord.xy + fract(t)) - 0.5) * uGrain;

  fragColor = vec4(clamp(colour, 0.0, 1.0), 1.0);
}
`;
