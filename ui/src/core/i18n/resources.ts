// The strings of each language. Screens are written in English and do not look these up; the language
// setting changes the document's language and direction.
import type { LanguageCode } from "./languages";

type Groups = Record<"common" | "nav" | "auth" | "games" | "settings", Record<string, string>>;

export const resources: Record<LanguageCode, Groups> = {
  en: {
    common: { loading: "Loading…", close: "Close", cancel: "Cancel", save: "Save" },
    nav: { games: "Games", browse: "Browse", marketplace: "Marketplace", community: "Community" },
    auth: { signIn: "Sign In", signOut: "Sign Out", signUp: "Sign up" },
    games: { play: "Play", install: "Install", update: "Update" },
    settings: { language: "Language", theme: "Theme" },
  },
  ko: {
    common: { loading: "불러오는 중…", close: "닫기", cancel: "취소", save: "저장" },
    nav: { games: "게임", browse: "둘러보기", marketplace: "마켓플레이스", community: "커뮤니티" },
    auth: { signIn: "로그인", signOut: "로그아웃", signUp: "가입하기" },
    games: { play: "플레이", install: "설치", update: "업데이트" },
    settings: { language: "언어", theme: "테마" },
  },
  ja: {
    common: { loading: "読み込み中…", close: "閉じる", cancel: "キャンセル", save: "保存" },
    nav: { games: "ゲーム", browse: "探す", marketplace: "マーケットプレイス", community: "コミュニティ" },
    auth: { signIn: "ログイン", signOut: "ログアウト", signUp: "新規登録" },
    games: { play: "プレイ", install: "インストール", update: "アップデート" },
    settings: { language: "言語", theme: "テーマ" },
  },
  ar: {
    common: { loading: "جارٍ التحميل…", close: "إغلاق", cancel: "إلغاء", save: "حفظ" },
    nav: { games: "الألعاب", browse: "تصفح", marketplace: "السوق", community: "المجتمع" },
    auth: { signIn: "تسجيل الدخول", signOut: "تسجيل الخروج", signUp: "إنشاء حساب" },
    games: { play: "العب", install: "تثبيت", update: "تحديث" },
    settings: { language: "اللغة", theme: "المظهر" },
  },
  hi: {
    common: { loading: "लोड हो रहा है…", close: "बंद करें", cancel: "रद्द करें", save: "सहेजें" },
    nav: { games: "गेम्स", browse: "ब्राउज़ करें", marketplace: "मार्केटप्लेस", community: "समुदाय" },
    auth: { signIn: "साइन इन", signOut: "साइन आउट", signUp: "साइन अप" },
    games: { play: "खेलें", install: "इंस्टॉल करें", update: "अपडेट करें" },
    settings: { language: "भाषा", theme: "थीम" },
  },
};
