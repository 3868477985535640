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

/** Each setting is saved the moment it changes, with only that key. */
export function CommunicationSettings() {
  const stored = useQuery(api.userPreferences.getMyPreferences, useSignedInArgs({})) as Partial<CommunicationPreferences> | null | undefined;
  const updatePreferences = useMutation(api.userPreferences.updatePreferences);
  const loading = stored === undefined;
  const preferences = withDefaults(stored);
  const save = <Key extends keyof CommunicationPreferences>(key: Key, value: CommunicationPreferences[Key]) => {
    updatePreferences({ [key]: value }).catch((error: unknown) => console.error("[chat] saving a setting failed", error));
  };

  return (
    <div>
      <h2 className="text-base font-semibold">Settings</h2>
      <div className="divide-y divide-zinc-200 dark:divide-white/10">
        <Row
          title="Friend Requests"
          description="Choose who can send you friend requests"
          control={
            <OptionMenu
              label="Friend Requests"
              value={preferences.friendRequestPolicy}
              options={FRIEND_REQUEST_OPTIONS}
              disabled={loading}
              onChoose={(value) => save("friendRequestPolicy", value)}
            />
          }
        >
          {FRIEND_REQUEST_NOTES[preferences.friendRequestPolicy] && <Note>{FRIEND_REQUEST_NOTES[preferences.friendRequestPolicy]}</Note>}
        </Row>
        <Row
          title="Do Not Disturb"
          description="Silence all incoming communication"
          control={
            <Switch.Root
              aria-label="Do Not Disturb"
              checked={preferences.doNotDisturb}
              disabled={loading}
              onCheckedChange={(checked) => save("doNotDisturb", checked)}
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
          <Row
            title="Profile Visibility"
            description="Choose who can view your profile"
            control={
              <OptionMenu
                label="Profile Visibility"
                value={preferences.allowProfileView}
                options={PROFILE_VISIBILITY_OPTIONS}
                disabled={loading}
                onChoose={(value) => save("allowProfileView", value)}
              />
            }
          />
          <Row
            title="Profile Posts"
            description="Choose who can see posts on your profile"
            control={
              <OptionMenu
                label="Profile Posts"
                value={preferences.allowPostViewOnProfile}
                options={POST_VISIBILITY_OPTIONS}
                disabled={loading}
                onChoose={(value) => save("allowPostViewOnProfile", value)}
              />
            }
          />
          <Row
            title="Game Collection"
            description="Choose who can view the games you own"
            control={
              <OptionMenu
                label="Game Collection"
                value={preferences.allowGameCollectionViewed}
                options={GAME_COLLECTION_OPTIONS}
                disabled={loading}
                onChoose={(value) => save("allowGameCollectionViewed", value)}
              />
            }
          >
            {preferences.allowGameCollectionViewed === "friends" && <Note>Only your friends can browse your game collection.</Note>}
          </Row>
        </div>
      </div>
    </div>
  );
}
