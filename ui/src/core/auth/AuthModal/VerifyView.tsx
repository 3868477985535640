import { useState } from "react";
import { useAuth } from "../AuthProvider";
import { Button } from "../../ui/Button";
import { ModalDescription, ModalTitle } from "../../ui/Modal";
import { DotsLoader } from "../../ui/Spinner";
import { messageOf, type AuthNavigation } from "./authViews";
import { CODE_LENGTH, CodeInput } from "./CodeInput";
import { FormMessage } from "./FormMessage";
import { TextButton, ViewFooter } from "./ViewFooter";

export function VerifyView({ email, goTo, close }: AuthNavigation) {
  const { flows, completeAuth } = useAuth();
  const [code, setCode] = useState("");
  const [message, setMessage] = useState<string | null>(null);
  const [verifying, setVerifying] = useState(false);

  const verify = async (otp: string) => {
    if (verifying) return;
    setVerifying(true);
    setMessage(null);
    try {
      const { token } = await flows.verifyEmail(email, otp);
      if (token) {
        await completeAuth(token);
        close();
      } else {
        goTo("signin", { email });
      }
    } catch (error) {
      setMessage(messageOf(error, "Invalid or expired code"));
      setCode("");
    } finally {
      setVerifying(false);
    }
  };

  const resend = async () => {
    setMessage(null);
    try {
      await flows.requestEmailVerification(email);
      setCode("");
    } catch (error) {
      setMessage(messageOf(error, "Failed to resend code"));
    }
  };

  return (
    <div>
      <ModalTitle>Check your email</ModalTitle>
      <ModalDescription>
        We sent a 6-digit code to <span className="font-medium text-zinc-900 dark:text-zinc-100">{email}</span>
      </ModalDescription>
      <FormMessage message={message} />
      <form
        className="mt-6 space-y-5"
        onSubmit={(event) => {
          event.preventDefault();
          void verify(code);
        }}
      >
        <CodeInput value={code} onChange={setCode} onComplete={(otp) => void verify(otp)} disabled={verifying} />
        <Button type="submit" className="w-full" disabled={code.length !== CODE_LENGTH || verifying}>
          {verifying ? <DotsLoader /> : "Verify email"}
        </Button>
      </form>
      <ViewFooter>
        Didn't receive it? <TextButton onClick={() => void resend()}>Resend code</TextButton>
      </ViewFooter>
      <div className="mt-3 text-center text-sm">
        <TextButton onClick={() => goTo("signin", { email })}>← Back to sign in</TextButton>
      </div>
    </div>
  );
}
