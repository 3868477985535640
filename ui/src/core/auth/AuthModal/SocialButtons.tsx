import { useState } from "react";
import { useAuth } from "../AuthProvider";
import { SOCIAL_PROVIDER_NAMES, type SocialProvider } from "../socialSignIn";
import { Button } from "../../ui/Button";
import { DotsLoader } from "../../ui/Spinner";
import { FormMessage } from "./FormMessage";
import { messageOf } from "./authViews";

const PROVIDERS: SocialProvider[] = ["google", "apple"];

export function SocialButtons() {
  const { signInWithSocial } = useAuth();
  const [running, setRunning] = useState<SocialProvider | null>(null);
  const [message, setMessage] = useState<string | null>(null);

  const start = async (provider: SocialProvider) => {
    setRunning(provider);
    setMessage(null);
    try {
      await signInWithSocial(provider);
    } catch (error) {
      setMessage(messageOf(error, `Failed to sign in with ${SOCIAL_PROVIDER_NAMES[provider]}`));
    } finally {
      setRunning(null);
    }
  };

  return (
    <div>
      <FormMessage message={message} />
      <div className="mt-4 grid grid-cols-2 gap-3">
        {PROVIDERS.map((provider) => (
          <Button
            key={provider}
            variant="outline"
            disabled={running !== null}
            onClick={() => void start(provider)}
          >
            {running === provider ? <DotsLoader /> : SOCIAL_PROVIDER_NAMES[provider]}
          </Button>
        ))}
      </div>
      <div className="my-4 flex items-center gap-3 text-xs text-zinc-400">
        <span className="h-px flex-1 bg-zinc-200 dark:bg-white/10" />
        or
        <span className="h-px flex-1 bg-zinc-200 dark:bg-white/10" />
      </div>
    </div>
  );
}
