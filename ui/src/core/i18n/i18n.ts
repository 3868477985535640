// The translation service, created at module load. The language comes from "oru-lang", else the
// browser's languages (restricted to the supported ones), else English; the choice is cached there.
import i18next from "i18next";
import LanguageDetector from "i18next-browser-languagedetector";
import { initReactI18next } from "react-i18next";
import { directionOf, LANGUAGE_KEY, LANGUAGES } from "./languages";
import { resources } from "./resources";

export const i18n = i18next.createInstance();

function applyDocumentLanguage(code: string): void {
  document.documentElement.dir = directionOf(code);
  document.documentElement.lang = code;
}

i18n.on("languageChanged", applyDocumentLanguage);

void i18n
  .use(LanguageDetector)
  .use(initReactI18next)
  .init({
    resources,
    supportedLngs: LANGUAGES.map((language) => language.code),
    fallbackLng: "en",
    ns: ["common", "nav", "auth", "games", "settings"],
    defaultNS: "common",
    interpolation: { escapeValue: false },
    detection: {
      order: ["localStorage", "navigator"],
      lookupLocalStorage: LANGUAGE_KEY,
      caches: ["localStorage"],
    },
    initAsync: false,
  });

applyDocumentLanguage(i18n.resolvedLanguage ?? "en");
