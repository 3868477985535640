import { format } from "date-fns";
import { useEffect, useState } from "react";

const pad = (value: number, digits = 2) => String(value).padStart(digits, "0");

/** "Sale closes on" and the time remaining, updated every second. */
export function Countdown({ end }: { end: Date }) {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = setInterval(() => setNow(Date.now()), 1000);
    return () => clearInterval(timer);
  }, []);
  const left = Math.max(0, Math.floor((end.getTime() - now) / 1000));
  const parts: [string, string][] = [
    ["Days", pad(Math.floor(left / 86400), 3)],
    ["Hours", pad(Math.floor((left % 86400) / 3600))],
    ["Mins", pad(Math.floor((left % 3600) / 60))],
    ["Secs", pad(left % 60)],
  ];
  return (
    <div className="surface space-y-2 p-4" data-testid="countdown">
      <p className="text-sm">Sale closes on: {format(end, "PPpp")}</p>
      <p className="text-muted text-xs">Remaining</p>
      <div className="flex gap-4">
        {parts.map(([label, value]) => (
          <div key={label} className="text-center">
            <p className="font-mono text-2xl font-semibold">{value}</p>
            <p className="text-muted text-xs">{label}</p>
          </div>
        ))}
      </div>
    </div>
  );
}
