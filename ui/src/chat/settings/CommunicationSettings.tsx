import { useMutation, useQuery } from "convex/react";
import type { ReactNode } from "react";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { Switch } from "radix-ui";
import { OptionMenu } from "./OptionMenu";
import {
  FRIEND_REQUEST_NOTES,
  FRIEND_REQUEST_OPTIONS,
  GAME_COLLECTION_OPTIONS,
  POST_VISIBILITY_OPTIONS,
  PROFILE_VISIBILITY_OPTIONS,
  withDefaults,
  type CommunicationPreferences,
  type PreferenceOption,
} from "./preferenceOptions";

function Row({ title, description, control, children }: { title: string; description: string; control: ReactNode; children?: ReactNode }) {
  return (
    <div className="space-y-2 py-3">
      <div className="flex items-center gap-3">
        <div className="flex-1">
          <p className="text-sm font-medium">{title}</p>
          <p className="text-muted text-xs">{description}</p>
        </div>
        {control}
      </div>
      {children}
    </div>
  );
}

const Note = ({ children }: { children: ReactNode }) => <p className="text-muted rounded-lg bg-zinc-100 px-3 py-2 text-xs dark:bg-white/5">{children}</p>;

type MenuKey = "friendRequestPolicy" | "allowProfileView" | "allowPostViewOnProfile" | "allowGameCollectionViewed";

/** Each setting is saved the moment it changes, with only that key. */
export function CommunicationSettings() {
  const stored = useQuery(api.userPreferences.getMyPreferences, useSignedInArgs({}));
  const updatePreferences = useMutation(api.userPreferences.updatePreferences);
  const loading = stored === undefined;
  const preferences = withDefaults(stored);
  const save = (change: Partial<CommunicationPreferences>) => {
    updatePreferences(change).catch((error: unknown) => console.error("[chat] saving a setting failed", error));
  };

  const menuRow = (key: MenuKey, title: string, description: string, options: PreferenceOption[], note?: string) => (
    <Row
      title={title}
      description={description}
      control={
        <OptionMenu
          label={title}
          value={preferences[key]}
          options={options}
          disabled={loading}
          onChoose={(value) => save({ [key]: value })}
        />
      }
    >
      {note && <Note>{note}</Note>}
    </Row>
  );

  return (
    <div>
      <h2 className="text-base font-semibold">Settings</h2>
      <div className="divide-y divide-zinc-200 dark:divide-white/10">
        {menuRow(
          "friendRequestPolicy",
          "Friend Requests",
          "Choose who can send you friend requests",
          FRIEND_REQUEST_OPTIONS,
          FRIEND_REQUEST_NOTES[preferences.friendRequestPolicy],
        )}
        <Row
          title="Do Not Disturb"
          description="Silence all incoming communication"
          control={
            <Switch.Root
              aria-label="Do Not Disturb"
              checked={preferences.doNotDisturb}
              disabled={loading}
              onCheckedChange={(checked) => save({ doNotDisturb: checked })}
              className="data-[state=checked]:bg-brand-600 relative h-6 w-11 shrink-0 rounded-full bg-zinc-300 transition-colors disabled:opacity-50 dark:bg-white/20"
            >
              <Switch.Thumb className="block size-5 translate-x-0.5 rounded-full bg-white shadow transition-transform data-[state=checked]:translate-x-[22px]" />
            </Switch.Root>
          }
        >
          {preferences.doNotDisturb && (
            <Note>
              While active, the following are disabled
              <span className="mt-1 block">Direct messages · coming soon</span>
              <span className="block">Push notifications · coming soon</span>
            </Note>
          )}
        </Row>
        <div className="pt-3">
          <h3 className="text-muted text-xs font-semibold tracking-wide uppercase">Privacy</h3>
          {menuRow("allowProfileView", "Profile Visibility", "Choose who can view your profile", PROFILE_VISIBILITY_OPTIONS)}
          {menuRow("allowPostViewOnProfile", "Profile Posts", "Choose who can see posts on your profile", POST_VISIBILITY_OPTIONS)}
          {menuRow(
            "allowGameCollectionViewed",
            "Game Collection",
            "Choose who can view the games you own",
            GAME_COLLECTION_OPTIONS,
            preferences.allowGameCollectionViewed === "friends" ? "Only your friends can browse your game collection." : undefined,
          )}
        </div>
      </div>
    </div>
  );
}
