import { Mesh, Program, Renderer, Triangle } from "ogl";
import { useEffect, useRef } from "react";
import { watchBackgroundMode, type BackgroundMode } from "./backgroundActivity";
import { fragmentShader, vertexShader } from "./colorFieldShader";
import { hexToRgb, paletteFor } from "./palettes";

export interface ColorFieldSettings {
  timeSpeed: number;
  colorBalance: number;
  warpStrength: number;
  warpFrequency: number;
  warpSpeed: number;
  warpAmplitude: number;
  blendAngle: number;
  blendSoftness: number;
  rotation: number;
  noiseScale: number;
  grain: number;
  contrast: number;
  gamma: number;
  saturation: number;
  center: [number, number];
  zoom: number;
}

/** The application's settings for its background. */
export const APP_BACKGROUND: ColorFieldSettings = {
  timeSpeed: 1.35,
  colorBalance: -0.24,
  warpStrength: 1,
  warpFrequency: 1.4,
  warpSpeed: 2.1,
  warpAmplitude: 31,
  blendAngle: 0,
  blendSoftness: 0.33,
  rotation: 500,
  noiseScale: 0,
  grain: 0,
  contrast: 1.35,
  gamma: 0.8,
  saturation: 0.85,
  center: [-0.23, -0.2],
  zoom: 0.9,
};

const isDark = () => document.documentElement.classList.contains("dark");

/**
 * The field is rendered at an eighth of the display resolution and scaled up by the browser, at a
 * capped frame rate: it holds only soft gradients that move slowly, so the eye sees no difference, and
 * web views that fall back to software GL (the desktop host on Linux) would otherwise spend more than
 * a core on it.
 */
const RESOLUTION_SCALE = 0.125;
const FRAME_INTERVAL_MS = 1000 / 12;

/**
 * A full-window WebGL 2 layer behind all content. It follows the root's `dark` class and resizes with
 * its container; it animates only while watchBackgroundMode allows and shows one still frame when the
 * user asks for less motion. Without WebGL 2 it draws nothing.
 */
export function ColorFieldBackground({ settings = APP_BACKGROUND }: { settings?: ColorFieldSettings }) {
  const container = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const host = container.current;
    if (!host) return;
    let renderer: Renderer;
    try {
      const dpr = Math.min(window.devicePixelRatio || 1, 2);
      renderer = new Renderer({ webgl: 2, dpr: dpr * RESOLUTION_SCALE, alpha: false, antialias: false });
    } catch {
      return;
    }
    const { gl } = renderer;
    if (!gl || !renderer.isWebgl2) return;

    const colours = () => paletteFor(isDark()).map(hexToRgb);
    const [c1, c2, c3] = colours();
    const uniforms = {
      uResolution: { value: [1, 1] },
      uTime: { value: 0 },
      uColor1: { value: c1 },
      uColor2: { value: c2 },
      uColor3: { value: c3 },
      uTimeSpeed: { value: settings.timeSpeed },
      uColorBalance: { value: settings.colorBalance },
      uWarpStrength: { value: settings.warpStrength },
      uWarpFrequency: { value: settings.warpFrequency },
      uWarpSpeed: { value: settings.warpSpeed },
      uWarpAmplitude: { value: settings.warpAmplitude },
      uBlendAngle: { value: settings.blendAngle },
      uBlendSoftness: { value: settings.blendSoftness },
      uRotation: { value: settings.rotation },
      uNoiseScale: { value: settings.noiseScale },
      uGrain: { value: settings.grain },
      uContrast: { value: settings.contrast },
      uGamma: { value: settings.gamma },
      uSaturation: { value: settings.saturation },
      uCenter: { value: settings.center },
      uZoom: { value: settings.zoom },
    };
    const program = new Program(gl, { vertex: vertexShader, fragment: fragmentShader, uniforms });
    const mesh = new Mesh(gl, { geometry: new Triangle(gl), program });
    const canvas = gl.canvas as HTMLCanvasElement;
    canvas.style.width = "100%";
    canvas.style.height = "100%";
    canvas.style.display = "block";
    host.appendChild(canvas);

    const draw = () => renderer.render({ scene: mesh });
    const resize = () => {
      renderer.setSize(host.clientWidth || 1, host.clientHeight || 1);
      uniforms.uResolution.value = [gl.drawingBufferWidth, gl.drawingBufferHeight];
      draw();
    };

    // The field's clock runs only while it animates, so it resumes where it stopped.
    let frame = 0;
    let lastDrawn = 0;
    let resumedAt = -1;
    let timeAtResume = 0;
    const loop = (now: number) => {
      frame = requestAnimationFrame(loop);
      if (resumedAt < 0) resumedAt = now;
      if (now - lastDrawn < FRAME_INTERVAL_MS) return;
      lastDrawn = now;
      uniforms.uTime.value = timeAtResume + (now - resumedAt) / 1000;
      draw();
    };
    const stopLoop = () => {
      cancelAnimationFrame(frame);
      frame = 0;
      timeAtResume = uniforms.uTime.value;
      resumedAt = -1;
    };
    const applyMode = (mode: BackgroundMode) => {
      if (mode === "animate") {
        if (!frame) frame = requestAnimationFrame(loop);
        return;
      }
      stopLoop();
      // A paused layer keeps its last frame; a still one is drawn once more in case none was yet.
      if (mode === "still") draw();
    };

    const resizeObserver = new ResizeObserver(resize);
    resizeObserver.observe(host);
    const themeObserver = new MutationObserver(() => {
      const [d1, d2, d3] = colours();
      uniforms.uColor1.value = d1;
      uniforms.uColor2.value = d2;
      uniforms.uColor3.value = d3;
      draw();
    });
    themeObserver.observe(document.documentElement, { attributes: true, attributeFilter: ["class"] });

    resize();
    const stopWatching = watchBackgroundMode(host, applyMode);

    return () => {
      stopWatching();
      stopLoop();
      resizeObserver.disconnect();
      themeObserver.disconnect();
      canvas.remove();
      gl.getExtension("WEBGL_lose_context")?.loseContext();
    };
  }, [settings]);

  return <div ref={container} aria-hidden="true" className="pointer-events-none fixed inset-0 -z-10" />;
}
