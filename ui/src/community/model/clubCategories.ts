// Club categories are decimal strings; game clubs are "Gaming".

export const GAME_CLUB_CATEGORY = "13";

const CATEGORY_LABELS: Readonly<Record<string, string>> = {
  "1": "Animals",
  "2": "Art, Culture & Literature",
  "3": "Beauty & Fashion",
  "4": "Books, Film & Photography",
  "5": "Broadcasting & Media",
  "6": "Business",
  "7": "Cartoons & Anime",
  "8": "Digital & IT",
  "9": "Education",
  "10": "Fan Club",
  "11": "Finance",
  "12": "Food",
  "13": "Gaming",
  "14": "Health, Lifestyle, Travel & Hobby",
  "15": "Music",
  "16": "News",
  "17": "Politics & Society",
  "18": "Religion",
  "19": "Science & Technology",
  "20": "Sports",
  "21": "Web",
  "22": "Others",
};

/** The label of a category id; an unknown id is shown as it is. */
export function categoryLabel(category: string): string {
  return Object.hasOwn(CATEGORY_LABELS, category) ? CATEGORY_LABELS[category] : category;
}
