import { BadgeCheck, Users } from "lucide-react";
import { useNavigate } from "react-router";
import { communityClubUrl } from "../../core/config/environment";
import { openExternal } from "../../core/host/openExternal";
import { gameCommunity } from "../../core/routes/paths";
import { cn } from "../../core/ui/cn";
import { PersonAvatar } from "../feed/PersonAvatar";
import { categoryLabel } from "../model/clubCategories";
import { clubLevelInfo, clubLevelName } from "../model/clubLevels";
import { compactCount } from "../model/compactCount";
import type { ClubCard } from "../model/postTypes";

const bannerOf = (urls: readonly string[] | undefined) => {
  const first = urls?.[0];
  if (!first) return null;
  try {
    return new URL(first).href;
  } catch {
    return null;
  }
};

/** A club of the hot row: a game's club opens its community tab, any other the community site. */
export function ClubCardView({ club }: { club: ClubCard }) {
  const navigate = useNavigate();
  const level = clubLevelInfo(club.clubLevel);
  const banner = bannerOf(club.clubBannerUrls);
  const open = () =>
    club.gameSlug ? navigate(gameCommunity(club.gameSlug)) : void openExternal(communityClubUrl(club.id));
  return (
    <button
      type="button"
      data-testid="club-card"
      onClick={open}
      title={level.description}
      className={cn(
        "block w-full overflow-hidden rounded-2xl border border-zinc-200 bg-gradient-to-b text-left dark:border-white/10",
        level.card,
      )}
    >
      <div className="relative aspect-[16/9] bg-zinc-200 dark:bg-white/10">
        {banner && <img src={banner} alt="" className="size-full object-cover" />}
        <span className={cn("absolute top-2 left-2 rounded-full border px-2 py-0.5 text-[10px] font-semibold", level.badge)}>
          Lv.{level.level} {clubLevelName(club.clubLevelName)}
        </span>
        {club.isOfficial && (
          <BadgeCheck aria-label="Official" className="text-brand-500 absolute top-2 right-2 size-5 rounded-full bg-white" />
        )}
      </div>
      <div className="flex items-center gap-2 p-3">
        <PersonAvatar nickname={club.name} avatarUrl={club.clubAvatarUrl} className="size-9 rounded-xl text-xs" />
        <div className="min-w-0">
          <p className="truncate text-sm font-semibold">{club.name}</p>
          <p className="text-muted flex items-center gap-1 text-xs">
            <span className="truncate">{categoryLabel(club.category)}</span>·
            <Users className="size-3" />
            {compactCount(club.memberCount)}
          </p>
        </div>
      </div>
    </button>
  );
}
