import { Mail } from "lucide-react";
import { supportEmail } from "../config/endpoints";

export function ContactPage() {
  return (
    <section className="mx-auto max-w-3xl px-4 py-12">
      <h1 className="text-3xl font-bold tracking-tight">Contact Us</h1>
      <p className="text-muted mt-3">
        We're working on a full contact form. In the meantime, reach out to us directly.
      </p>
      <a
        href={`mailto:${supportEmail}`}
        className="mt-6 inline-flex items-center gap-2 font-medium text-brand-600 hover:underline dark:text-brand-400"
      >
        <Mail className="size-4" />
        {supportEmail}
      </a>
    </section>
  );
}
