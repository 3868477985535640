import { ShieldAlert } from "lucide-react";
import { useState, type ReactNode } from "react";
import { Link } from "react-router";
import { assetUrl } from "../../core/config/endpoints";
import { PATHS } from "../../core/routes/paths";
import { readBirthDate, saveBirthDate, type BirthDate } from "../../core/stores/birthDate";
import { Button } from "../../core/ui/Button";
import { ADULT_AGE, ageFromBirthDate, dayChoices, daysInMonth, todayLocal, yearChoices } from "./ageCheck";
import type { GameDetail } from "./gameDetail";

const MONTHS = [
  "January", "February", "March", "April", "May", "June",
  "July", "August", "September", "October", "November", "December",
];

const SELECT =
  "h-10 rounded-xl border border-zinc-300 bg-white px-3 text-sm dark:border-white/15 dark:bg-zinc-900";
const BACK_TO_STORE =
  "inline-flex h-10 items-center justify-center rounded-xl border border-zinc-300 px-4 text-sm font-medium hover:bg-zinc-50 dark:border-white/15 dark:hover:bg-white/5";

type Game = Pick<GameDetail, "title" | "thumbnailUrl" | "logoUrl">;

/** Shows adult-rated content only to viewers who gave a date of birth making them 18 or older. */
export function AgeCheck({ game, children }: { game: Game; children: ReactNode }) {
  const [birthDate, setBirthDate] = useState<BirthDate | null>(() => readBirthDate());
  if (birthDate === null) {
    return (
      <BirthDateForm
        game={game}
        onSubmit={(date) => {
          saveBirthDate(date.year, date.month, date.day);
          setBirthDate(date);
        }}
      />
    );
  }
  if (ageFromBirthDate(birthDate.year, birthDate.month, birthDate.day, todayLocal()) >= ADULT_AGE) return <>{children}</>;
  return (
    <div className="surface mx-auto mt-8 max-w-md p-8 text-center">
      <ShieldAlert className="mx-auto size-12 text-red-500" />
      <h2 className="mt-4 text-xl font-semibold">You cannot view this content</h2>
      <p className="text-muted mt-2">This title is restricted to viewers aged {ADULT_AGE} and over.</p>
      <Link to={PATHS.BROWSE} className={`${BACK_TO_STORE} mt-6`}>
        Back to Store
      </Link>
    </div>
  );
}

function BirthDateForm({ game, onSubmit }: { game: Game; onSubmit: (date: BirthDate) => void }) {
  const [year, setYear] = useState<number | null>(null);
  const [month, setMonth] = useState<number | null>(null);
  const [day, setDay] = useState<number | null>(null);
  const image = game.thumbnailUrl ? assetUrl(game.thumbnailUrl) : game.logoUrl ? assetUrl(game.logoUrl) : "/assets/placeholder.webp";
  const days = dayChoices(year, month);
  const numberOrNull = (value: string) => (value === "" ? null : Number(value));

  const submit = () => {
    if (year === null || month === null || day === null) return;
    onSubmit({ year, month, day: Math.min(day, daysInMonth(year, month)) });
  };

  return (
    <div className="surface mx-auto mt-8 max-w-lg p-8 text-center">
      <img src={image} alt="" className="mx-auto h-40 w-30 rounded-xl object-cover" />
      <h2 className="mt-4 text-lg font-semibold">{game.title}</h2>
      <p className="mt-4 font-medium">Enter your date of birth to continue</p>
      <p className="text-muted mt-1 text-sm">This title is rated {ADULT_AGE}+. We ask once and remember your answer.</p>
      <div className="mt-6 grid grid-cols-3 gap-3">
        <select aria-label="Year" className={SELECT} value={year ?? ""} onChange={(event) => setYear(numberOrNull(event.target.value))}>
          <option value="">Year</option>
          {yearChoices(todayLocal().year).map((choice) => (
            <option key={choice} value={choice}>
              {choice}
            </option>
          ))}
        </select>
        <select aria-label="Month" className={SELECT} value={month ?? ""} onChange={(event) => setMonth(numberOrNull(event.target.value))}>
          <option value="">Month</option>
          {MONTHS.map((name, index) => (
            <option key={name} value={index + 1}>
              {name}
            </option>
          ))}
        </select>
        <select aria-label="Day" className={SELECT} value={day === null ? "" : Math.min(day, days)} onChange={(event) => setDay(numberOrNull(event.target.value))}>
          <option value="">Day</option>
          {Array.from({ length: days }, (_, index) => index + 1).map((choice) => (
            <option key={choice} value={choice}>
              {choice}
            </option>
          ))}
        </select>
      </div>
      <div className="mt-6 flex justify-center gap-3">
        <Link to={PATHS.BROWSE} className={BACK_TO_STORE}>
          Back to Store
        </Link>
        <Button disabled={year === null || month === null || day === null} onClick={submit}>
          Continue
        </Button>
      </div>
    </div>
  );
}
