import { zodResolver } from "@hookform/resolvers/zod";
import { CircleCheck } from "lucide-react";
import { useState } from "react";
import { useForm } from "react-hook-form";
import { sessionStore } from "../../session/sessionStore";
import { useAuth } from "../AuthProvider";
import { Button } from "../../ui/Button";
import { ModalDescription, ModalTitle } from "../../ui/Modal";
import { DotsLoader } from "../../ui/Spinner";
import { PasswordField } from "../../ui/TextField";
import { messageOf, type AuthNavigation } from "./authViews";
import { changePasswordSchema, type ChangePasswordValues } from "./authSchemas";
import { FormMessage } from "./FormMessage";

export function ChangePasswordView({ close }: AuthNavigation) {
  const { flows, adoptSessionToken } = useAuth();
  const [message, setMessage] = useState<string | null>(null);
  const [changed, setChanged] = useState(false);
  const { register, handleSubmit, formState } = useForm<ChangePasswordValues>({
    resolver: zodResolver(changePasswordSchema),
    defaultValues: { currentPassword: "", newPassword: "", confirmPassword: "" },
  });
  const { errors, isSubmitting } = formState;

  const submit = handleSubmit(async ({ currentPassword, newPassword }) => {
    setMessage(null);
    try {
      const { token } = await flows.changePassword(currentPassword, newPassword, sessionStore.getState().sessionToken);
      // The old session was revoked with the others: carry on with the one the service handed back.
      if (token) await adoptSessionToken(token);
      setChanged(true);
    } catch (error) {
      setMessage(messageOf(error, "Password change failed"));
    }
  });

  if (changed) {
    return (
      <div className="text-center">
        <CircleCheck className="mx-auto size-12 text-emerald-500" />
        <ModalTitle className="mt-3 pr-0">Password changed</ModalTitle>
        <ModalDescription>Your password has been updated and other sessions were signed out.</ModalDescription>
        <Button className="mt-6 w-full" onClick={close}>
          Done
        </Button>
      </div>
    );
  }

  return (
    <div>
      <ModalTitle>Change password</ModalTitle>
      <ModalDescription>Enter your current password and choose a new one.</ModalDescription>
      <FormMessage message={message} />
      <form onSubmit={submit} noValidate className="mt-4 space-y-3">
        <PasswordField
          label="Current password"
          hideLabel
          placeholder="Current password"
          autoComplete="current-password"
          error={errors.currentPassword?.message}
          {...register("currentPassword")}
        />
        <PasswordField
          label="New password"
          hideLabel
          placeholder="New password"
          autoComplete="new-password"
          error={errors.newPassword?.message}
          {...register("newPassword")}
        />
        <PasswordField
          label="Confirm new password"
          hideLabel
          placeholder="Confirm new password"
          autoComplete="new-password"
          error={errors.confirmPassword?.message}
          {...register("confirmPassword")}
        />
        <Button type="submit" className="w-full" disabled={isSubmitting}>
          {isSubmitting ? <DotsLoader /> : "Change password"}
        </Button>
      </form>
    </div>
  );
}
