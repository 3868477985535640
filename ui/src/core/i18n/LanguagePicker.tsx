import { Check, Languages } from "lucide-react";
import { DropdownMenu } from "radix-ui";
import { useTranslation } from "react-i18next";
import { LANGUAGES } from "./languages";

export function LanguagePicker() {
  const { i18n } = useTranslation();
  const current = i18n.resolvedLanguage ?? i18n.language;
  return (
    <DropdownMenu.Root modal={false}>
      <DropdownMenu.Trigger
        aria-label="Select language"
        className="rounded-full p-2 text-zinc-600 hover:bg-zinc-100 hover:text-zinc-900 dark:text-zinc-300 dark:hover:bg-white/10 dark:hover:text-white"
      >
        <Languages className="size-5" />
      </DropdownMenu.Trigger>
      <DropdownMenu.Portal>
        <DropdownMenu.Content
          align="end"
          sideOffset={8}
          className="surface z-50 min-w-56 p-1.5 shadow-xl dark:bg-zinc-900"
        >
          <DropdownMenu.Label className="text-muted px-2 py-1.5 text-xs font-semibold tracking-wide uppercase">
            Language
          </DropdownMenu.Label>
          {LANGUAGES.map((language) => (
            <DropdownMenu.Item
              key={language.code}
              onSelect={() => void i18n.changeLanguage(language.code)}
              className="flex cursor-pointer items-center gap-3 rounded-lg px-2 py-2 text-sm outline-none data-[highlighted]:bg-zinc-100 dark:data-[highlighted]:bg-white/10"
            >
              <span aria-hidden="true" className="text-lg">
                {language.flag}
              </span>
              <span className="flex-1">
                <span className="block font-medium">{language.nativeLabel}</span>
                <span className="text-muted block text-xs">{language.label}</span>
              </span>
              {current === language.code && <Check aria-label="Selected" className="size-4 text-brand-500" />}
            </DropdownMenu.Item>
          ))}
        </DropdownMenu.Content>
      </DropdownMenu.Portal>
    </DropdownMenu.Root>
  );
}
