// The platform's points service: its base address and the desktop client's API key (a JSON Web
// Token). Both are build settings (see ui/README.md); the native commands receive them with every call.

export const pointsApiUrl: string = import.meta.env.VITE_POINTS_API_URL;

export const pointsApiKey: string = import.meta.env.VITE_POINTS_API_KEY;
