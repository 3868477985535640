import { X } from "lucide-react";
import { AnimatePresence, motion } from "motion/react";
import { Dialog } from "radix-ui";
import type { ReactNode } from "react";
import { cn } from "./cn";

interface ModalProps {
  open: boolean;
  onClose: () => void;
  /** Without a title the content renders its own `ModalTitle`. */
  title?: ReactNode;
  description?: ReactNode;
  /** Keeps the title for screen readers only. */
  hideTitle?: boolean;
  children: ReactNode;
  className?: string;
  /** Hides the close button, for dialogs that must not be left while their work runs. */
  hideClose?: boolean;
}

/** A centred dialog over a backdrop; a click on the backdrop, Escape or "Close" closes it. */
export function Modal({ open, onClose, title, description, hideTitle, children, className, hideClose }: ModalProps) {
  return (
    <Dialog.Root open={open} onOpenChange={(next) => !next && onClose()}>
      <AnimatePresence>
        {open && (
          <Dialog.Portal forceMount>
            <Dialog.Overlay asChild forceMount>
              <motion.div
                data-testid="modal-backdrop"
                className="fixed inset-0 z-50 bg-black/55"
                initial={{ opacity: 0 }}
                animate={{ opacity: 1 }}
                exit={{ opacity: 0 }}
                transition={{ duration: 0.15 }}
              />
            </Dialog.Overlay>
            <div className="pointer-events-none fixed inset-0 z-50 flex items-center justify-center p-4">
              <Dialog.Content asChild forceMount>
                <motion.div
                  className={cn(
                    "pointer-events-auto relative max-h-[calc(100dvh-2rem)] w-full max-w-md overflow-y-auto rounded-2xl border border-zinc-200 bg-white p-6 shadow-2xl dark:border-white/10 dark:bg-zinc-900",
                    className,
                  )}
                  initial={{ opacity: 0, y: 12, scale: 0.97 }}
                  animate={{ opacity: 1, y: 0, scale: 1 }}
                  exit={{ opacity: 0, y: 12, scale: 0.97 }}
                  transition={{ duration: 0.18 }}
                >
                  {!hideClose && (
                    <Dialog.Close
                      aria-label="Close"
                      className="absolute top-3 right-3 rounded-lg p-1.5 text-zinc-500 hover:bg-zinc-100 hover:text-zinc-900 dark:hover:bg-white/10 dark:hover:text-white"
                    >
                      <X className="size-5" />
                    </Dialog.Close>
                  )}
                  {title !== undefined && (
                    <ModalTitle className={cn(hideTitle && "sr-only")}>{title}</ModalTitle>
                  )}
                  {description !== undefined && <ModalDescription>{description}</ModalDescription>}
                  {children}
                </motion.div>
              </Dialog.Content>
            </div>
          </Dialog.Portal>
        )}
      </AnimatePresence>
    </Dialog.Root>
  );
}

export function ModalTitle({ children, className }: { children: ReactNode; className?: string }) {
  return <Dialog.Title className={cn("pr-8 text-xl font-semibold", className)}>{children}</Dialog.Title>;
}

export function ModalDescription({ children, className }: { children: ReactNode; className?: string }) {
  return <Dialog.Description className={cn("text-muted mt-1 text-sm", className)}>{children}</Dialog.Description>;
}
