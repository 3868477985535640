import { Apple, Laptop, Monitor, Smartphone, Terminal } from "lucide-react";
import type { ReactNode } from "react";

export const PLATFORM_FILTER_ICONS: Record<string, ReactNode> = {
  windows: <Monitor className="size-4" />,
  macos: <Laptop className="size-4" />,
  linux: <Terminal className="size-4" />,
  android: <Smartphone className="size-4" />,
  ios: <Apple className="size-4" />,
};
