/** The composer's emoji picker: faces, hands, hearts, symbols, weather and food. */
export const PICKER_EMOJI: readonly string[] = [
  "😀 😃 😄 😁 😆 😅 😂 🤣 😊 😇 🙂 😉 😍 🥰 😘 😋 😜 🤪 😎 🤩 🥳 😏 😒 😞 😔 😟 😢 😭 😤 😡 🤯 😱",
  "👍 👎 👌 ✌️ 🤞 🤟 🤘 👏 🙌 👐 🙏 💪 👋 🤙 ✋ 👊",
  "❤️ 🧡 💛 💚 💙 💜 🖤 🤍 💔 💕 💖 💯",
  "🔥 ✨ ⭐ 🎉 🎮 🏆 🎯 ✅ ❌ ⚡ 💥 💬",
  "☀️ 🌙 🌈 ☁️ 🌧️ ❄️ ⛄ 🌊 🌪️ 🌸 🍀 🌍",
  "🍕 🍔 🍟 🌮 🍣 🍩 🍪 🎂 🍿 🍎 ☕ 🍺",
].flatMap((row) => row.split(" "));
