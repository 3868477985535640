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
import { signInSchema, type SignInValues } from "./authSchemas";
import { FormMessage } from "./FormMessage";
import { SocialButtons } from "./SocialButtons";
import { TextButton, ViewFooter } from "./ViewFooter";

export function SignInView({ email, goTo, close }: AuthNavigation) {
  const { flows, completeAuth } = useAuth();
  const [message, setMessage] = useState<string | null>(null);
  const { register, handleSubmit, getValues, formState } = useForm<SignInValues>({
    resolver: zodResolver(signInSchema),
    defaultValues: { email, password: "" },
  });
  const { errors, isSubmitting } = formState;

  const submit = handleSubmit(async ({ email: address, password }) => {
    setMessage(null);
    try {
      const { token } = await flows.signIn(address, password);
      if (!token) {
        setMessage("No session token received");
        return;
      }
      await completeAuth(token);
      close();
    } catch (error) {
      if (error instanceof AuthError && error.code === "EMAIL_NOT_VERIFIED") {
        await flows.requestEmailVerification(address).catch(() => undefined);
        goTo("verify", { email: address });
        return;
      }
      setMessage(messageOf(error, "Sign-in failed"));
    }
  });

  return (
    <div>
      <ModalTitle>Welcome back</ModalTitle>
      <ModalDescription>Sign in to your account</ModalDescription>
      <SocialButtons />
      <FormMessage message={message} />
      <form onSubmit={submit} noValidate className="mt-4 space-y-3">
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
          autoComplete="current-password"
          error={errors.password?.message}
          {...register("password")}
        />
        <div className="flex justify-end">
          <TextButton onClick={() => goTo("forgot", { email: getValues("email") })}>Forgot password?</TextButton>
        </div>
        <Button type="submit" className="w-full" disabled={isSubmitting}>
          {isSubmitting ? <DotsLoader /> : "Sign in"}
        </Button>
      </form>
      <ViewFooter>
        Don't have an account?{" "}
        <TextButton onClick={() => goTo("signup", { email: getValues("email") })}>Sign up</TextButton>
      </ViewFooter>
    </div>
  );
}
