import { zodResolver } from "@hookform/resolvers/zod";
import { useMutation } from "convex/react";
import { useState } from "react";
import { useForm } from "react-hook-form";
import { api } from "../../backend/api";
import { useAuth } from "../AuthProvider";
import { Button } from "../../ui/Button";
import { cn } from "../../ui/cn";
import { ModalDescription, ModalTitle } from "../../ui/Modal";
import { DotsLoader } from "../../ui/Spinner";
import { PasswordField, TextField } from "../../ui/TextField";
import { messageOf, type AuthNavigation } from "./authViews";
import { forgotEmailSchema, newPasswordSchema, type ForgotEmailValues, type NewPasswordValues } from "./authSchemas";
import { CODE_LENGTH, CodeInput } from "./CodeInput";
import { FormMessage } from "./FormMessage";
import { TextButton, ViewFooter } from "./ViewFooter";

type Step = 1 | 2 | 3;

function StepDots({ step }: { step: Step }) {
  return (
    <div className="mb-4 flex justify-center gap-2" aria-label={`Step ${step} of 3`}>
      {[1, 2, 3].map((dot) => (
        <span
          key={dot}
          className={cn("h-2 rounded-full transition-all", dot === step ? "w-6 bg-brand-500" : "w-2 bg-zinc-300 dark:bg-white/20")}
        />
      ))}
    </div>
  );
}

function BackToSignIn({ onClick }: { onClick: () => void }) {
  return (
    <div className="mt-4 text-center text-sm">
      <TextButton onClick={onClick}>← Back to sign in</TextButton>
    </div>
  );
}

/** Password reset: e-mail, then the mailed code, then the new password. */
export function ForgotView({ email: rememberedEmail, goTo }: AuthNavigation) {
  const { flows } = useAuth();
  const verifyResetCode = useMutation(api.passwordResets.verifyAndGetToken);
  const [step, setStep] = useState<Step>(1);
  const [email, setEmail] = useState(rememberedEmail);
  const [code, setCode] = useState("");
  const [resetToken, setResetToken] = useState<string | null>(null);
  const [message, setMessage] = useState<string | null>(null);
  const [checking, setChecking] = useState(false);

  const emailForm = useForm<ForgotEmailValues>({
    resolver: zodResolver(forgotEmailSchema),
    defaultValues: { email: rememberedEmail },
  });
  const passwordForm = useForm<NewPasswordValues>({
    resolver: zodResolver(newPasswordSchema),
    defaultValues: { password: "", confirmPassword: "" },
  });

  // The next step follows whether or not the request went through, so the form tells nobody which
  // addresses have accounts.
  const requestCode = emailForm.handleSubmit(async ({ email: address }) => {
    setEmail(address);
    await flows.requestPasswordReset(address).catch(() => undefined);
    setMessage(null);
    setStep(2);
  });

  const checkCode = async (otp: string) => {
    if (checking) return;
    setChecking(true);
    setMessage(null);
    try {
      const answer = await verifyResetCode({ email, otp });
      if (!answer?.token) throw new Error(answer?.error || "Invalid or expired code");
      setResetToken(answer.token);
      setStep(3);
    } catch (error) {
      setMessage(messageOf(error, "Invalid or expired code"));
      setCode("");
    } finally {
      setChecking(false);
    }
  };

  const resetPassword = passwordForm.handleSubmit(async ({ password }) => {
    setMessage(null);
    try {
      await flows.resetPassword(resetToken ?? "", password);
      goTo("signin", { email });
    } catch (error) {
      setMessage(messageOf(error, "Failed to reset password"));
    }
  });

  if (step === 1) {
    const { errors, isSubmitting } = emailForm.formState;
    return (
      <div>
        <StepDots step={1} />
        <ModalTitle>Forgot password?</ModalTitle>
        <ModalDescription>Enter your email and we'll send a 6-digit reset code.</ModalDescription>
        <FormMessage message={message} />
        <form onSubmit={requestCode} noValidate className="mt-4 space-y-3">
          <TextField
            label="Email address"
            hideLabel
            placeholder="Email address"
            type="email"
            autoComplete="email"
            error={errors.email?.message}
            {...emailForm.register("email")}
          />
          <Button type="submit" className="w-full" disabled={isSubmitting}>
            {isSubmitting ? <DotsLoader /> : "Send reset code"}
          </Button>
        </form>
        <BackToSignIn onClick={() => goTo("signin", { email: emailForm.getValues("email") })} />
      </div>
    );
  }

  if (step === 2) {
    return (
      <div>
        <StepDots step={2} />
        <ModalTitle>Check your email</ModalTitle>
        <ModalDescription>
          We sent a code to <span className="font-medium text-zinc-900 dark:text-zinc-100">{email}</span>
        </ModalDescription>
        <FormMessage message={message} />
        <form
          className="mt-6 space-y-5"
          onSubmit={(event) => {
            event.preventDefault();
            void checkCode(code);
          }}
        >
          <CodeInput value={code} onChange={setCode} onComplete={(otp) => void checkCode(otp)} disabled={checking} />
          <Button type="submit" className="w-full" disabled={code.length !== CODE_LENGTH || checking}>
            {checking ? <DotsLoader /> : "Verify code"}
          </Button>
        </form>
        <ViewFooter>
          Didn't receive the code?{" "}
          <TextButton onClick={() => void flows.requestPasswordReset(email).catch(() => undefined)}>Resend code</TextButton>
        </ViewFooter>
        <BackToSignIn onClick={() => goTo("signin", { email })} />
      </div>
    );
  }

  const { errors, isSubmitting } = passwordForm.formState;
  return (
    <div>
      <StepDots step={3} />
      <ModalTitle>Set new password</ModalTitle>
      <ModalDescription>Choose a strong password for your account.</ModalDescription>
      <FormMessage message={message} />
      <form onSubmit={resetPassword} noValidate className="mt-4 space-y-3">
        <PasswordField
          label="New password"
          hideLabel
          placeholder="New password"
          autoComplete="new-password"
          error={errors.password?.message}
          {...passwordForm.register("password")}
        />
        <PasswordField
          label="Confirm new password"
          hideLabel
          placeholder="Confirm new password"
          autoComplete="new-password"
          error={errors.confirmPassword?.message}
          {...passwordForm.register("confirmPassword")}
        />
        <Button type="submit" className="w-full" disabled={isSubmitting}>
          {isSubmitting ? <DotsLoader /> : "Reset password"}
        </Button>
      </form>
      <BackToSignIn onClick={() => goTo("signin", { email })} />
    </div>
  );
}
