import { zodResolver } from "@hookform/resolvers/zod";
import { useMutation, useQuery } from "convex/react";
import { useState } from "react";
import { useForm } from "react-hook-form";
import { z } from "zod";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { modalStore } from "../../core/modals/modalStore";
import { sessionStore } from "../../core/session/sessionStore";
import { Button } from "../../core/ui/Button";
import { Modal } from "../../core/ui/Modal";
import { Spinner } from "../../core/ui/Spinner";
import { FieldError, inputClass, TextField } from "../../core/ui/TextField";
import { failureText } from "../../store/purchase/PurchaseWithTalvo/failureText";
import { ErrorText } from "../ui/PortalSection";
import { COUNTRIES } from "./countries";

const requestSchema = z.object({
  organizationName: z.string().trim().min(1, "Organization name is required"),
  country: z.string().min(1, "Please select your country"),
});
type RequestValues = z.infer<typeof requestSchema>;

/** Asking for developer access, or where the request stands. */
export function DeveloperRequestModal() {
  const close = modalStore((state) => state.onClose);
  const signedIn = sessionStore((state) => state.user !== null);
  const request = useQuery(api.developers.getMyDeveloperRequest, useSignedInArgs({}));
  const [submitted, setSubmitted] = useState(false);

  if (!signedIn) {
    return (
      <Modal open onClose={close} title="Sign in required" description="Please sign in to request developer access.">
        <div className="mt-6 flex justify-end">
          <Button onClick={close}>Close</Button>
        </div>
      </Modal>
    );
  }
  if (request === undefined) {
    return (
      <Modal open onClose={close} title="Developer access" hideTitle>
        <div className="flex justify-center py-8">
          <Spinner />
        </div>
      </Modal>
    );
  }
  if (request?.status === "approved" && !submitted) {
    return (
      <Modal
        open
        onClose={close}
        title="You're a developer"
        description="Your developer access is active. You can now publish and manage games."
      >
        <div className="mt-6 flex justify-end">
          <Button onClick={close}>Done</Button>
        </div>
      </Modal>
    );
  }
  if (request?.status === "pending" || submitted) {
    return (
      <Modal
        open
        onClose={close}
        title="Request submitted"
        description="Thanks! Your request is under review. We'll email you once it's approved — or if we need more documents."
      >
        <div className="mt-6 flex justify-end">
          <Button onClick={close}>Got it</Button>
        </div>
      </Modal>
    );
  }
  return (
    <Modal
      open
      onClose={close}
      title="Become a developer"
      description="Tell us about your studio. Once approved, you can publish PC, Mac, and mobile games on Talvo."
    >
      <RequestForm wasDenied={request?.status === "denied"} onSubmitted={() => setSubmitted(true)} />
    </Modal>
  );
}

function RequestForm({ wasDenied, onSubmitted }: { wasDenied: boolean; onSubmitted: () => void }) {
  const requestDeveloper = useMutation(api.developers.requestDeveloper);
  const [failure, setFailure] = useState<string | null>(null);
  const { register, handleSubmit, formState } = useForm<RequestValues>({
    resolver: zodResolver(requestSchema),
    defaultValues: { organizationName: "", country: "" },
  });
  const submit = handleSubmit(async ({ organizationName, country }) => {
    setFailure(null);
    try {
      await requestDeveloper({ organizationName: organizationName.trim(), country });
      onSubmitted();
    } catch (error) {
      setFailure(failureText(error, "Something went wrong. Please try again."));
    }
  });
  return (
    <form onSubmit={submit} noValidate className="mt-4 space-y-4">
      {wasDenied && (
        <p className="rounded-xl bg-amber-50 p-3 text-sm text-amber-900 dark:bg-amber-500/10 dark:text-amber-200">
          Your previous request needs more information. Please review your details and resubmit.
        </p>
      )}
      <TextField
        label="Organization name"
        error={formState.errors.organizationName?.message}
        {...register("organizationName")}
      />
      <div>
        <label className="block">
          <span className="mb-1 block text-sm font-medium text-zinc-700 dark:text-zinc-300">Country</span>
          <select
            className={inputClass}
            aria-invalid={formState.errors.country ? true : undefined}
            {...register("country")}
          >
            <option value="">Select a country</option>
            {COUNTRIES.map((country) => (
              <option key={country} value={country}>
                {country}
              </option>
            ))}
          </select>
        </label>
        <FieldError message={formState.errors.country?.message} />
      </div>
      <ErrorText>{failure}</ErrorText>
      <div className="flex justify-end">
        <Button type="submit" disabled={formState.isSubmitting}>
          {formState.isSubmitting ? "Submitting…" : "Submit request"}
        </Button>
      </div>
    </form>
  );
}
