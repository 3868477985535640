// The marketplace service's address and the bearer token every request carries: build settings.
export const marketplaceApiUrl: string = import.meta.env.VITE_MARKETPLACE_API_URL ?? "";
export const marketplaceApiToken: string = import.meta.env.VITE_MARKETPLACE_API_TOKEN ?? "";
