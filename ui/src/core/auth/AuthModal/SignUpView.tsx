import { zodResolver } from "@hookform/resolvers/zod";
import { useState } from "react";
import { useForm } from "react-hook-form";
import { AuthError } from "../authFlows";
import { useAuth } from "../AuthProvider";
import { Button } from "../../ui/Button";
import { ModalDescription, ModalTitle } from "../../ui/Modal";
import { DotsLoader } from "../../ui/Spinner";
import { PasswordField, TextField } from "../../ui/TextField";
import { messageOf, type AuthNavigation } from "./authViews";
import { signUpSchema, type SignUpValues } from "./authSchemas";
import { FormMessage } from "./FormMessage";
import { SocialButtons } from "./SocialButtons";
import { TextButton, ViewFooter } from "./ViewFooter";

export function SignUpView({ email, goTo }: AuthNavigation) {
  const { flows } = useAuth();
  const [message, setMessage] = useState<string | null>(null);
  const [unverifiedEmail, setUnverifiedEmail] = useState<string | null>(null);
  const { register, handleSubmit, getValues, formState } = useForm<SignUpValues>({
    resolver: zodResolver(signUpSchema),
    defaultValues: { name: "", email, password: "", confirmPassword: "" },
  });
  const { errors, isSubmitting } = formState;

  const submit = handleSubmit(async ({ name, email: address, password }) => {
    setMessage(null);
    setUnverifiedEmail(null);
    try {
      await flows.signUp(address, password, name);
      goTo("verify", { email: address });
    } catch (error) {
      if (error instanceof AuthError && error.code === "USER_ALREADY_EXISTS_EMAIL_NOT_VERIFIED") {
        setUnverifiedEmail(address);
      }
      setMessage(messageOf(error, "Sign-up failed"));
    }
  });

  const resendAndVerify = async (address: string) => {
    await flows.requestEmailVerification(address).catch(() => undefined);
    goTo("verify", { email: address });
  };

  return (
    <div>
      <ModalTitle>Create account</ModalTitle>
      <ModalDescription>Join and start creating</ModalDescription>
      <SocialButtons />
      <FormMessage message={message} />
      {unverifiedEmail && (
        <p className="mt-2 text-sm">
          <TextButton onClick={() => void resendAndVerify(unverifiedEmail)}>Verify your email — resend code</TextButton>
        </p>
      )}
      <form onSubmit={submit} noValidate className="mt-4 space-y-3">
        <TextField
          label="Full name"
          hideLabel
          placeholder="Full name"
          autoComplete="name"
          error={errors.name?.message}
          {...register("name")}
        />
        <TextField
          label="Email address"
          hideLabel
          placeholder="Email address"
          type="email"
          autoComplete="email"
          error={errors.email?.message}
          {...register("email")}
        />
        <PasswordField
          label="Password"
          hideLabel
          placeholder="Password"
          autoComplete="new-password"
          error={errors.password?.message}
          {...register("password")}
        />
        <PasswordField
          label="Confirm password"
          hideLabel
          placeholder="Confirm password"
          autoComplete="new-password"
          error={errors.confirmPassword?.message}
          {...register("confirmPassword")}
        />
        <Button type="submit" className="w-full" disabled={isSubmitting}>
          {isSubmitting ? <DotsLoader /> : "Create account"}
        </Button>
      </form>
      <ViewFooter>
        Already have an account?{" "}
        <TextButton onClick={() => goTo("signin", { email: getValues("email") })}>Sign in</TextButton>
      </ViewFooter>
    </div>
  );
}
